#!/usr/bin/env python3
"""Draws the white icons of the lobby's feature buttons into content/UI/Lobby/.

- icon_leagues.png: a shield with a star.
- icon_tournaments.png: a cup on a stand.
- icon_leaderboard.png: three podium bars.
- icon_store.png: a shopping bag.
- icon_events.png: a calendar page.
- icon_friends.png: two people side by side.

White on clear, so the buttons' tints and their locked grey apply to them.
Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_lobby_row_icons.py [content root]
"""
import math
import os
import sys

import pngfile
from shapes import inside_polygon

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1, radius=0.0):
    def hit(u, v):
        if not (x0 <= u <= x1 and y0 <= v <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(u, x0 + radius), x1 - radius)
        cy = min(max(v, y0 + radius), y1 - radius)
        return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius
    return hit


def polygon(points):
    return lambda u, v: inside_polygon(u, v, points)


def star(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def ring(cx, cy, r_out, r_in):
    return lambda u, v: r_in * r_in <= (u - cx) ** 2 + (v - cy) ** 2 <= r_out * r_out


# Each icon: layers painted in order; "+" fills, "-" cuts out what lies below.
ICONS = {
    "icon_leagues": [
        ("+", polygon([(0.18, 0.14), (0.82, 0.14), (0.82, 0.50), (0.50, 0.90), (0.18, 0.50)])),
        ("-", star(0.50, 0.44, 0.20, 0.085)),
    ],
    "icon_tournaments": [
        ("+", polygon([(0.24, 0.14), (0.76, 0.14), (0.70, 0.46), (0.56, 0.58), (0.44, 0.58), (0.30, 0.46)])),
        ("+", ring(0.22, 0.30, 0.14, 0.08)),
        ("+", ring(0.78, 0.30, 0.14, 0.08)),
        ("+", rect(0.45, 0.56, 0.55, 0.74)),
        ("+", rect(0.30, 0.74, 0.70, 0.86, 0.03)),
    ],
    "icon_leaderboard": [
        ("+", rect(0.12, 0.46, 0.36, 0.86, 0.03)),
        ("+", rect(0.38, 0.24, 0.62, 0.86, 0.03)),
        ("+", rect(0.64, 0.58, 0.88, 0.86, 0.03)),
        ("-", star(0.50, 0.42, 0.09, 0.04)),
    ],
    "icon_store": [
        ("+", rect(0.16, 0.36, 0.84, 0.88, 0.07)),
        ("+", ring(0.50, 0.36, 0.20, 0.13)),
        ("-", circle(0.36, 0.52, 0.045)),
        ("-", circle(0.64, 0.52, 0.045)),
    ],
    "icon_events": [
        ("+", rect(0.14, 0.20, 0.86, 0.88, 0.08)),
        ("-", rect(0.22, 0.38, 0.78, 0.80, 0.03)),
        ("+", rect(0.28, 0.10, 0.38, 0.30, 0.04)),
        ("+", rect(0.62, 0.10, 0.72, 0.30, 0.04)),
        ("+", star(0.50, 0.60, 0.16, 0.07)),
    ],
    "icon_friends": [
        ("+", circle(0.36, 0.32, 0.15)),
        ("+", rect(0.10, 0.54, 0.62, 0.88, 0.16)),
        ("+", circle(0.70, 0.40, 0.12)),
        ("+", rect(0.52, 0.60, 0.92, 0.88, 0.13)),
    ],
}


def pixel_for(layers):
    def pixel(x, y):
        covered = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / SIZE
                v = (y + (sy + 0.5) / SAMPLES) / SIZE
                hit = False
                for mode, shape in layers:
                    if shape(u, v):
                        hit = mode == "+"
                covered += hit
        if covered == 0:
            return (0, 0, 0, 0)
        return (255, 255, 255, round(255 * covered / (SAMPLES * SAMPLES)))
    return pixel


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "UI", "Lobby")
    os.makedirs(folder, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, pixel_for(layers)))


if __name__ == "__main__":
    main()
