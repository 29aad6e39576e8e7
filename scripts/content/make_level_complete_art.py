#!/usr/bin/env python3
"""Draws the level-complete window's two icons into
content/game/Zorbalee/UI/LevelComplete/: the home button's house and the
portrait entry's framed silhouette. White on transparent, so the template
tints them. Standard library only; the output is the same on every run.
Usage: scripts/content/make_level_complete_art.py [content root]
"""
import os
import sys

import pngfile

SIZE = 128
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def inside_triangle(x, y, a, b, c):
    def side(p, q, r):
        return (r[0] - q[0]) * (p[1] - q[1]) - (r[1] - q[1]) * (p[0] - q[0])
    d1, d2, d3 = side((x, y), a, b), side((x, y), b, c), side((x, y), c, a)
    has_neg = d1 < 0 or d2 < 0 or d3 < 0
    has_pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (has_neg and has_pos)


def house(x, y):
    # A roof over a body with a door cut out.
    if inside_triangle(x, y, (64, 14), (10, 62), (118, 62)):
        return WHITE
    if 24 <= x < 104 and 58 <= y < 112:
        if 52 <= x < 76 and 76 <= y < 112:
            return CLEAR
        return WHITE
    return CLEAR


def portrait(x, y):
    # A frame, a head and shoulders inside it.
    if 8 <= x < 120 and 8 <= y < 120 and not (18 <= x < 110 and 18 <= y < 110):
        return WHITE
    if (x - 64) ** 2 + (y - 50) ** 2 <= 18 ** 2:
        return WHITE
    if 18 <= y < 110 and (x - 64) ** 2 / (38 ** 2) + (y - 110) ** 2 / (36 ** 2) <= 1:
        return WHITE
    return CLEAR


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "LevelComplete")
    os.makedirs(folder, exist_ok=True)
    for name, draw in (("home", house), ("portrait", portrait)):
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, draw))


if __name__ == "__main__":
    main()
