#!/usr/bin/env python3
"""Draws the main trivia title's packaged pictures into content/game/Zorbalee/UI/.

- CategoryIcons/<name>.png: a rounded coloured tile with a short label
  (initials) for every shipped sub-category and the primary fallbacks;
- Experts/<name>.png: a portrait tile with the expert's initials on a
  rarity-coloured frame, at twice its 128 layout;
- GameplayImages/World Geography/<id>.png: the striped flags of the picture
  questions.

Only the standard library is used (PNG through zlib and struct); the output is
the same on every run. Usage: scripts/content/make_zorbalee_art.py [content root]
"""
import os
import sys

import pngfile

# 5x7 capitals and digits, one string of five bits per row.
FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'J': ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    '?': ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
}


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.rows = [bytearray(bytes(fill) * w) for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x * 4:x * 4 + 4] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def rounded(self, x0, y0, x1, y1, r, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx = min(max(x, x0 + r), x1 - 1 - r)
                cy = min(max(y, y0 + r), y1 - 1 - r)
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def text(self, label, c, scale, shadow=None, offset=3):
        gap = scale
        width = len(label) * 5 * scale + (len(label) - 1) * gap
        x = (self.w - width) // 2
        y = (self.h - 7 * scale) // 2
        for ch in label:
            glyph = FONT[ch]
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        if shadow:
                            self.rect(x + gx * scale + offset, y + gy * scale + offset,
                                      x + (gx + 1) * scale + offset, y + (gy + 1) * scale + offset, shadow)
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += 5 * scale + gap

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(pngfile.encode_rows(self.w, self.h, self.rows))


WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 70)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


# name -> (label, tile colour). Primary categories share a hue family.
ICONS = [
    ("Animals", "AN", (76, 175, 80)),
    ("Food", "FO", (255, 152, 0)),
    ("Brands", "BR", (121, 85, 72)),
    ("Birds", "BI", (3, 169, 244)),
    ("World Geography", "WG", (0, 150, 136)),
    ("Capital Cities", "CC", (96, 125, 139)),
    ("Animated Movies", "AM", (233, 30, 99)),
    ("Pop Culture", "PC", (156, 39, 176)),
    ("Disney", "DI", (63, 81, 181)),
    ("Celebrities", "CE", (255, 193, 7)),
    ("Marvel", "MA", (211, 47, 47)),
    ("Pop Music", "PM", (103, 58, 183)),
    ("Football", "FB", (85, 139, 47)),
    ("Auto Racing", "AR", (244, 67, 54)),
    ("Baseball", "BS", (30, 136, 229)),
    ("Basketball", "BK", (230, 110, 20)),
    ("Hockey", "HO", (0, 131, 143)),
    ("General", "G", (46, 125, 50)),
    ("Entertainment", "E", (142, 36, 170)),
    ("Sports", "S", (21, 101, 192)),
    ("QOTD", "Q", (255, 160, 0)),
]

# Fictional experts: name -> rarity (1 Common .. 4 Epic).
EXPERTS = [
    ("Wren Halloway", 1), ("Otto Brambleton", 2), ("Priya Castellane", 3), ("Magnus Orrery", 4),
    ("Lulu Marquee", 1), ("Dex Reelwright", 2), ("Ines Spotlight", 3), ("Cassius Encore", 4),
    ("Benny Fastbreak", 1), ("Rosa Pitchford", 2), ("Hank Slapshot", 3), ("Vera Checkerley", 4),
]
RARITY_FRAME = {1: (158, 158, 158), 2: (76, 175, 80), 3: (33, 150, 243), 4: (171, 71, 188)}
PORTRAIT_FILL = [(255, 224, 178), (255, 205, 210), (200, 230, 201), (187, 222, 251)]

# Flag picture questions: id -> (orientation, stripe colours).
FLAGS = [
    ("FTUXPIC-WGE-0001", "vertical", [(0, 35, 149), (255, 255, 255), (237, 41, 57)]),
    ("FTUXPIC-WGE-0002", "horizontal", [(0, 0, 0), (221, 0, 0), (255, 206, 0)]),
    ("FTUXPIC-WGE-0003", "vertical", [(0, 146, 70), (255, 255, 255), (206, 43, 55)]),
]


def icon(label, colour):
    c = Canvas(128, 128)
    c.rounded(4, 6, 124, 126, 22, shade(colour, 0.7))
    c.rounded(4, 2, 124, 120, 22, colour + (255,))
    c.rounded(12, 10, 116, 40, 14, shade(colour, 1.15))
    c.text(label, WHITE, 9 if len(label) == 1 else 7, SHADOW)
    return c


# Portraits are laid out on a 128 grid and drawn PORTRAIT_SCALE times larger:
# the expert's profile card shows them at 270.
PORTRAIT_SCALE = 2


def portrait(name, rarity, index):
    initials = "".join(part[0] for part in name.split()[:2]).upper()
    k = PORTRAIT_SCALE
    c = Canvas(128 * k, 128 * k)
    frame = RARITY_FRAME[rarity]
    c.rounded(0, 0, 128 * k, 128 * k, 18 * k, frame + (255,))
    c.rounded(8 * k, 8 * k, 120 * k, 120 * k, 12 * k, PORTRAIT_FILL[index % len(PORTRAIT_FILL)] + (255,))
    # head and shoulders behind the initials
    c.rounded(40 * k, 22 * k, 88 * k, 70 * k, 24 * k, shade(frame, 0.85))
    c.rounded(24 * k, 76 * k, 104 * k, 126 * k, 30 * k, shade(frame, 0.85))
    c.text(initials, WHITE, 6 * k, SHADOW, 3 * k)
    return c


def flag(orientation, colours):
    w, h = 240, 160
    c = Canvas(w, h)
    n = len(colours)
    for i, col in enumerate(colours):
        if orientation == "vertical":
            c.rect(i * w // n, 0, (i + 1) * w // n, h, col + (255,))
        else:
            c.rect(0, i * h // n, w, (i + 1) * h // n, col + (255,))
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    ui = os.path.join(root, "game", "Zorbalee", "UI")
    for name, label, colour in ICONS:
        icon(label, colour).save(os.path.join(ui, "CategoryIcons", name + ".png"))
    for i, (name, rarity) in enumerate(EXPERTS):
        portrait(name, rarity, i).save(os.path.join(ui, "Experts", name + ".png"))
    for qid, orientation, colours in FLAGS:
        flag(orientation, colours).save(os.path.join(ui, "GameplayImages", "World Geography", qid + ".png"))


if __name__ == "__main__":
    main()
