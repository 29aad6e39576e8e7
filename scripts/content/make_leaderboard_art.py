#!/usr/bin/env python3
"""Draws the leaderboard row's three place medals into
content/game/Zorbalee/UI/Leaderboard/: a ribbon and a round medal with a rim,
a highlight and one, two or three pips for the place. Standard library only;
the output is the same on every run.
Usage: scripts/content/make_leaderboard_art.py [content root]
"""
import math
import os
import sys

import pngfile

SIZE = 128


def medal(face, rim, shine, ribbon, place):
    cx, cy, r = 64, 76, 46

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - cx, py - cy)
        if d <= r:
            if d > r - 7:
                return rim
            # A soft highlight at the upper left of the face.
            if math.hypot(px - (cx - 14), py - (cy - 14)) < 16:
                return shine
            # The place as pips across the middle.
            for i in range(place):
                ox = cx + (i - (place - 1) / 2) * 24
                if math.hypot(px - ox, py - cy - 8) < 8:
                    return rim
            return face
        # Two ribbon tails above the medal.
        if y < cy - r + 8 and y >= 4:
            for x0 in (40, 72):
                slant = (cy - r - y) * 0.25
                if x0 + slant <= px <= x0 + 18 + slant:
                    return ribbon
        return (0, 0, 0, 0)

    return pngfile.encode(SIZE, SIZE, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "game", "Zorbalee", "UI", "Leaderboard")
    os.makedirs(out, exist_ok=True)
    medals = {
        "medal_first": ((255, 200, 40, 255), (196, 134, 10, 255), (255, 240, 170, 255), (220, 60, 60, 255), 1),
        "medal_second": ((205, 212, 222, 255), (132, 142, 158, 255), (245, 248, 252, 255), (60, 110, 220, 255), 2),
        "medal_third": ((215, 140, 80, 255), (150, 86, 40, 255), (245, 200, 160, 255), (60, 170, 90, 255), 3),
    }
    for name, args in medals.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(medal(*args))


if __name__ == "__main__":
    main()
