#!/usr/bin/env python3
"""Draws the white icons of the settings switches and the lobby's settings
button into content/UI/Settings/.

- icon_sound_on / icon_sound_off: a speaker with sound waves, or with a cross.
- icon_music_on / icon_music_off: a pair of joined notes, or struck through.
- icon_alerts_on / icon_alerts_off: a bell, or struck through.
- icon_settings: a gear.

White on clear, like the lobby's row icons, whose shape helpers it uses.
The output is the same on every run.
Usage: scripts/content/make_settings_icons.py [content root]
"""
import math
import os
import sys

import pngfile
from make_lobby_row_icons import SIZE, circle, pixel_for, polygon, rect, ring


def bar(x0, y0, x1, y1, half_width):
    """A straight stroke from (x0, y0) to (x1, y1), 2 * half_width thick."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * half_width, dx / length * half_width
    return polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def arc(cx, cy, r_out, r_in, start, end):
    """The part of a ring between two angles (radians, clockwise on screen)."""
    def hit(u, v):
        d = (u - cx) ** 2 + (v - cy) ** 2
        if not r_in * r_in <= d <= r_out * r_out:
            return False
        a = math.atan2(v - cy, u - cx)
        return start <= a <= end
    return hit


def strike(layers):
    """The icon struck through from top left to bottom right, with a clear gap around the stroke."""
    return layers + [("-", bar(0.14, 0.14, 0.86, 0.86, 0.095)), ("+", bar(0.14, 0.14, 0.86, 0.86, 0.05))]


SPEAKER = [
    ("+", rect(0.12, 0.38, 0.30, 0.62, 0.02)),
    ("+", polygon([(0.26, 0.38), (0.50, 0.18), (0.50, 0.82), (0.26, 0.62)])),
]
NOTES = [
    ("+", circle(0.30, 0.74, 0.11)),
    ("+", circle(0.70, 0.66, 0.11)),
    ("+", rect(0.35, 0.22, 0.42, 0.74)),
    ("+", rect(0.75, 0.14, 0.82, 0.66)),
    ("+", polygon([(0.35, 0.22), (0.82, 0.14), (0.82, 0.26), (0.35, 0.34)])),
]
BELL = [
    ("+", polygon([(0.50, 0.14), (0.66, 0.22), (0.72, 0.40), (0.74, 0.62), (0.86, 0.74), (0.14, 0.74),
                   (0.26, 0.62), (0.28, 0.40), (0.34, 0.22)])),
    ("+", circle(0.50, 0.13, 0.06)),
    ("+", circle(0.50, 0.80, 0.09)),
]


def gear():
    layers = [("+", circle(0.50, 0.50, 0.31))]
    for k in range(8):
        a = k * math.pi / 4
        ca, sa = math.cos(a), math.sin(a)
        layers.append(("+", bar(0.50 + 0.22 * ca, 0.50 + 0.22 * sa, 0.50 + 0.44 * ca, 0.50 + 0.44 * sa, 0.075)))
    layers.append(("-", circle(0.50, 0.50, 0.13)))
    return layers


ICONS = {
    "icon_sound_on": SPEAKER + [
        ("+", arc(0.50, 0.50, 0.22, 0.15, -0.9, 0.9)),
        ("+", arc(0.50, 0.50, 0.38, 0.31, -0.9, 0.9)),
    ],
    "icon_sound_off": SPEAKER + [
        ("+", bar(0.62, 0.36, 0.88, 0.64, 0.045)),
        ("+", bar(0.62, 0.64, 0.88, 0.36, 0.045)),
    ],
    "icon_music_on": NOTES,
    "icon_music_off": strike(NOTES),
    "icon_alerts_on": BELL,
    "icon_alerts_off": strike(BELL),
    "icon_settings": gear(),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "UI", "Settings")
    os.makedirs(folder, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, pixel_for(layers)))


if __name__ == "__main__":
    main()
