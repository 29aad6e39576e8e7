#!/usr/bin/env python3
"""Draws the white icons of the religious edition's verse screens:

content/game/Halvesta/UI/DailyVerse/
  book.png   an open book, on the lobby's DAILY VERSE button;
  share.png  three joined dots, on the verse popup's share button.

128x128, white on clear, tinted by the screens; drawn with the lobby row
icons' shapes. Only the standard library is used; the output is the same on
every run.
Usage: scripts/content/make_verse_icons.py [content folder]
"""
import os
import sys

import pngfile
from make_lobby_row_icons import SIZE, circle, pixel_for, polygon, rect


def bar(x0, y0, x1, y1, width):
    """A straight stroke from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


ICONS = {
    "book": [
        ("+", polygon([(0.08, 0.24), (0.30, 0.18), (0.47, 0.24), (0.47, 0.84), (0.30, 0.78), (0.08, 0.84)])),
        ("+", polygon([(0.53, 0.24), (0.70, 0.18), (0.92, 0.24), (0.92, 0.84), (0.70, 0.78), (0.53, 0.84)])),
        ("-", bar(0.15, 0.38, 0.40, 0.34, 0.035)),
        ("-", bar(0.15, 0.50, 0.40, 0.46, 0.035)),
        ("-", bar(0.15, 0.62, 0.40, 0.58, 0.035)),
        ("-", bar(0.60, 0.34, 0.85, 0.38, 0.035)),
        ("-", bar(0.60, 0.46, 0.85, 0.50, 0.035)),
        ("-", bar(0.60, 0.58, 0.85, 0.62, 0.035)),
        ("+", rect(0.46, 0.20, 0.54, 0.88, 0.02)),
    ],
    "share": [
        ("+", bar(0.28, 0.50, 0.72, 0.24, 0.07)),
        ("+", bar(0.28, 0.50, 0.72, 0.76, 0.07)),
        ("+", circle(0.26, 0.50, 0.14)),
        ("+", circle(0.74, 0.24, 0.14)),
        ("+", circle(0.74, 0.76, 0.14)),
    ],
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Halvesta", "UI", "DailyVerse")
    os.makedirs(folder, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, pixel_for(layers)))


if __name__ == "__main__":
    main()
