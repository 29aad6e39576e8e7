#!/usr/bin/env python3
"""Draws the question screen's pictures into content/game/Zorbalee/UI/QuestionScreen/:
the three screen borders, the three chests, the two result banners and the
answer button face. Standard library only; the output is the same on every run.
Usage: scripts/content/make_question_screen_art.py [content root]
"""
import os
import sys

import pngfile


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(w * 4) for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x * 4:x * 4 + 4] = bytes(c)

    def rect(self, x0, y0, x1, y1, c, radius=0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if radius:
                    cx = min(max(x, x0 + radius), x1 - 1 - radius)
                    cy = min(max(y, y0 + radius), y1 - 1 - radius)
                    if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
                        continue
                self.put(x, y, c)

    def bytes(self):
        return pngfile.encode_rows(self.w, self.h, self.rows)


def border(outer, inner, dots):
    # A frame with a coloured rim and studs along it; the middle stays clear.
    c = Canvas(128, 128)
    c.rect(0, 0, 128, 128, outer, 24)
    c.rect(12, 12, 116, 116, inner, 16)
    c.rect(22, 22, 106, 106, (0, 0, 0, 0))
    for i in range(16, 116, 20):
        for (x, y) in ((i, 5), (i, 122), (5, i), (122, i)):
            c.rect(x - 3, y - 3, x + 3, y + 3, dots, 3)
    return c


def chest(body, band, lock):
    c = Canvas(160, 128)
    c.rect(8, 20, 152, 60, band, 18)      # lid
    c.rect(14, 26, 146, 56, body, 14)
    c.rect(8, 56, 152, 124, band, 10)     # box
    c.rect(14, 62, 146, 118, body, 6)
    c.rect(30, 20, 44, 124, band)         # straps
    c.rect(116, 20, 130, 124, band)
    c.rect(66, 46, 94, 80, lock, 6)       # lock plate
    c.rect(76, 58, 84, 70, band, 3)
    return c


def banner(fill, rim):
    c = Canvas(192, 64)
    c.rect(0, 0, 192, 64, rim, 30)
    c.rect(5, 5, 187, 59, fill, 26)
    c.rect(20, 12, 172, 20, (255, 255, 255, 70), 4)
    return c


def button():
    c = Canvas(128, 64)
    c.rect(0, 4, 128, 64, (190, 190, 190, 255), 28)
    c.rect(0, 0, 128, 58, (255, 255, 255, 255), 28)
    c.rect(14, 8, 114, 16, (255, 255, 255, 255), 4)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "game", "Zorbalee", "UI", "QuestionScreen")
    os.makedirs(out, exist_ok=True)
    art = {
        "border_normal": border((84, 70, 190, 255), (128, 112, 235, 255), (255, 255, 255, 200)),
        "border_final": border((222, 160, 30, 255), (255, 214, 90, 255), (255, 250, 220, 255)),
        "border_quizshow": border((40, 150, 170, 255), (90, 210, 220, 255), (255, 255, 255, 220)),
        "chest_wooden": chest((150, 96, 50, 255), (96, 58, 28, 255), (200, 200, 200, 255)),
        "chest_silver": chest((196, 204, 214, 255), (120, 130, 146, 255), (250, 250, 255, 255)),
        "chest_golden": chest((250, 200, 60, 255), (190, 130, 20, 255), (255, 245, 200, 255)),
        "banner_correct": banner((57, 200, 140, 255), (30, 130, 90, 255)),
        "banner_incorrect": banner((240, 80, 110, 255), (160, 40, 70, 255)),
        "answer_button": button(),
    }
    for name, canvas in art.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.bytes())


if __name__ == "__main__":
    main()
