#!/usr/bin/env python3
"""Draws the verse-of-the-day pictures the back-end serves under /content/verses/.

backend/content/verses/verse_01.png to verse_14.png: soft gradient scenes at
the size the verse popup shows them (840x520): a sky that fades from one tint
to another, a glowing sun or moon, and two or three layers of gentle hills or
water, each scene in its own palette. The collection cells show the same
pictures smaller. Only the standard library is used; the output is the same
on every run.
Usage: scripts/content/make_verse_art.py [repository root]
"""
import math
import os
import sys

import pngfile

WIDTH, HEIGHT = 840, 520

# (sky top, sky bottom, glow, sun x, sun y, sun radius, layers [(colour, base, amplitude, waves, phase)], water)
SCENES = [
    ((255, 196, 140), (255, 236, 200), (255, 250, 225), 0.70, 0.42, 54,
     [((196, 150, 160), 0.62, 0.05, 1.3, 0.2), ((150, 110, 140), 0.74, 0.06, 2.1, 1.4), ((104, 78, 116), 0.86, 0.04, 3.0, 2.2)], False),
    ((120, 170, 230), (220, 236, 250), (255, 255, 240), 0.30, 0.30, 46,
     [((140, 190, 150), 0.66, 0.06, 1.1, 0.5), ((96, 156, 118), 0.78, 0.05, 1.9, 2.0), ((62, 120, 92), 0.90, 0.04, 2.7, 0.9)], False),
    ((250, 160, 120), (255, 214, 170), (255, 244, 210), 0.50, 0.58, 70,
     [((120, 120, 170), 0.66, 0.00, 1.0, 0.0)], True),
    ((170, 200, 240), (250, 230, 210), (255, 250, 235), 0.78, 0.30, 40,
     [((180, 170, 200), 0.58, 0.10, 1.6, 0.8), ((140, 130, 170), 0.72, 0.07, 2.4, 1.9), ((100, 96, 140), 0.88, 0.05, 3.3, 0.3)], False),
    ((60, 80, 150), (230, 150, 140), (255, 220, 190), 0.24, 0.54, 60,
     [((90, 80, 130), 0.68, 0.08, 1.4, 1.1), ((60, 56, 100), 0.82, 0.06, 2.2, 2.6)], False),
    ((200, 226, 240), (250, 246, 226), (255, 255, 245), 0.56, 0.26, 50,
     [((170, 206, 180), 0.60, 0.04, 0.9, 0.4), ((130, 180, 150), 0.72, 0.05, 1.7, 1.2), ((96, 150, 124), 0.86, 0.05, 2.6, 2.8)], False),
    ((255, 206, 170), (255, 240, 222), (255, 252, 236), 0.36, 0.40, 58,
     [((230, 170, 150), 0.64, 0.07, 1.2, 2.4), ((200, 130, 130), 0.78, 0.05, 2.0, 0.6), ((160, 96, 110), 0.90, 0.03, 3.1, 1.7)], False),
    ((90, 140, 210), (190, 220, 240), (250, 250, 255), 0.66, 0.34, 44,
     [((110, 150, 190), 0.64, 0.00, 1.0, 0.0)], True),
    ((240, 180, 200), (255, 230, 220), (255, 248, 240), 0.20, 0.36, 48,
     [((210, 160, 190), 0.62, 0.06, 1.5, 0.1), ((170, 120, 160), 0.76, 0.06, 2.3, 1.6), ((128, 88, 132), 0.88, 0.04, 3.2, 2.9)], False),
    ((40, 50, 100), (120, 110, 170), (240, 240, 255), 0.74, 0.28, 36,
     [((70, 70, 120), 0.70, 0.07, 1.3, 0.7), ((46, 46, 90), 0.84, 0.05, 2.2, 2.1)], False),
    ((255, 226, 180), (255, 246, 226), (255, 255, 240), 0.48, 0.36, 64,
     [((220, 200, 150), 0.64, 0.05, 1.0, 1.5), ((190, 166, 120), 0.78, 0.05, 1.8, 0.3), ((150, 126, 96), 0.90, 0.04, 2.9, 2.0)], False),
    ((250, 150, 110), (255, 200, 150), (255, 238, 200), 0.62, 0.56, 66,
     [((150, 100, 120), 0.66, 0.00, 1.0, 0.0)], True),
    ((150, 210, 230), (236, 248, 240), (255, 255, 240), 0.28, 0.28, 42,
     [((160, 210, 170), 0.62, 0.05, 1.2, 2.7), ((110, 180, 130), 0.76, 0.06, 2.0, 0.9), ((70, 140, 100), 0.89, 0.04, 3.0, 1.8)], False),
    ((210, 190, 240), (250, 232, 236), (255, 250, 245), 0.52, 0.40, 56,
     [((170, 160, 210), 0.60, 0.08, 1.4, 0.6), ((136, 124, 184), 0.74, 0.06, 2.2, 2.3), ((100, 90, 150), 0.88, 0.04, 3.1, 1.0)], False),
]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def scene_rows(scene):
    top, bottom, glow, sx, sy, radius, layers, water = scene
    cx, cy = sx * WIDTH, sy * HEIGHT
    # Each hill's height per column, computed once.
    ridges = []
    for colour, base, amp, waves, phase in layers:
        ridge = [HEIGHT * (base - amp * (0.6 * math.sin(phase + waves * math.pi * x / WIDTH)
                                         + 0.4 * math.sin(phase * 1.7 + waves * 2.3 * math.pi * x / WIDTH)))
                 for x in range(WIDTH)]
        ridges.append((colour, ridge))
    horizon = HEIGHT * layers[0][1]
    rows = []
    for y in range(HEIGHT):
        sky = mix(top, bottom, min(1.0, y / horizon) ** 0.9 if horizon else 1.0)
        row = bytearray()
        for x in range(WIDTH):
            d = math.hypot(x - cx, y - cy)
            if d <= radius:
                c = glow
            else:
                halo = math.exp(-((d - radius) / (radius * 1.6)) ** 2) * 0.55
                c = mix(sky, glow, halo)
            for depth, (colour, ridge) in enumerate(ridges):
                edge = ridge[x]
                if y >= edge - 1:
                    soft = min(1.0, y - edge + 1)
                    shade = mix(colour, bottom, 0.18 * (1 - depth / max(1, len(ridges))))
                    if water:
                        # A calm sea: the sky's reflection in bands, the sun's path in glints.
                        depth_t = (y - edge) / max(1.0, HEIGHT - edge)
                        shade = mix(mix(bottom, colour, 0.55 + 0.4 * depth_t), glow,
                                    0.5 * math.exp(-((x - cx) / (radius * 1.3)) ** 2)
                                    * (0.5 + 0.5 * math.sin(y * 0.9)) * (1 - depth_t))
                    c = mix(c, shade, soft)
            row += bytes((int(round(c[0])), int(round(c[1])), int(round(c[2])), 255))
        rows.append(row)
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder = os.path.join(root, "backend", "content", "verses")
    os.makedirs(folder, exist_ok=True)
    for index, scene in enumerate(SCENES, start=1):
        data = pngfile.encode_rows(WIDTH, HEIGHT, scene_rows(scene))
        with open(os.path.join(folder, "verse_%02d.png" % index), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
