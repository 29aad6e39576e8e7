#!/usr/bin/env python3
"""Draws the between-question window's picture into
content/game/Zorbalee/UI/QuestionComplete/: the white face of a progress icon
at its laid-out size (620 x 138), which the window tints and fills from the
left, so its rounded ends keep their shape at any fill. Standard library only;
the output is the same on every run.
Usage: scripts/content/make_question_complete_art.py [content root]
"""
import os
import sys

import pngfile

WIDTH, HEIGHT, RADIUS = 620, 138, 40


def icon_fill(x, y):
    # Distance from the rounded rectangle's edge gives a one-pixel soft rim.
    cx = min(max(x + 0.5, RADIUS), WIDTH - RADIUS)
    cy = min(max(y + 0.5, RADIUS), HEIGHT - RADIUS)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    alpha = max(0.0, min(1.0, RADIUS + 0.5 - d))
    return (255, 255, 255, int(round(alpha * 255)))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "QuestionComplete")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "icon_fill.png"), "wb") as f:
        f.write(pngfile.encode(WIDTH, HEIGHT, icon_fill))


if __name__ == "__main__":
    main()
