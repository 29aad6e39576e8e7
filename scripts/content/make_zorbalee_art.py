#!/usr/bin/env python3
"""Draws the main trivia title's packaged pictures into content/game/Zorbalee/UI/.

- CategoryIcons/<name>.png: a rounded coloured tile with a short label
  (initials) for every shipped sub-category and the primary fallbacks;
- Experts/<name>.png: a cartoon head and shoulders on a rarity-coloured
  frame, at twice its 128 layout;
- GameplayImages/World Geography/<id>.png: the striped flags of the picture
  questions;
- the religious edition's tiles the same way, into
  content/game/Halvesta/UI/CategoryIcons/, with its icon record
  content/game/Halvesta/config/ZBLIconConfig.json.

Only the standard library is used (PNG through zlib and struct); the output is
the same on every run. Usage: scripts/content/make_zorbalee_art.py [content root]
"""
import json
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

# The religious edition's tiles: name -> (label, tile colour, translations).
# "HalvestaQs" is a primary category and a sub-category; one tile serves both.
HALVESTA_ICONS = [
    ("FTUXQs", "FQ", (191, 144, 0), []),
    ("Bible Basics", "BB", (121, 85, 72), ["Conceptos Bíblicos", "Noções Bíblicas"]),
    ("HalvestaQs", "HQ", (94, 53, 177), []),
    ("Old Testament", "OT", (141, 110, 99), ["Antiguo Testamento", "Antigo Testamento"]),
    ("New Testament", "NT", (30, 136, 229), []),
    ("Psalms and Proverbs", "PP", (0, 137, 123), []),
    ("General", "G", (46, 125, 50), []),
    ("QOTD", "Q", (255, 160, 0), []),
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

SKIN = [(241, 194, 160), (224, 172, 125), (176, 120, 82), (120, 80, 55)]
HAIR = [(60, 40, 30), (200, 150, 70), (30, 30, 35), (150, 70, 40), (110, 110, 115)]
SHIRT = [(52, 101, 164), (205, 74, 74), (60, 150, 110), (240, 170, 40), (120, 80, 170), (40, 150, 170)]


def _clamp(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def _ellipse(cx, cy, rx, ry):
    def d(x, y):
        nx, ny = (x - cx) / rx, (y - cy) / ry
        return ((nx * nx + ny * ny) ** 0.5 - 1) * min(rx, ry)
    return d


def _box(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = (max(qx, 0) ** 2 + max(qy, 0) ** 2) ** 0.5
        return outside + min(max(qx, qy), 0) - r
    return d


def _arc(cx, cy, r, width, below):
    # The lower (or upper) half of a ring: a smile or a brow.
    def d(x, y):
        ring = abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) - width / 2
        return ring if (y >= cy) == below else max(ring, abs(y - cy) + 0.0)
    return d


def _cut(d, keep):
    # `d` only where `keep` is inside.
    return lambda x, y: max(d(x, y), keep(x, y))


def portrait(name, rarity, index):
    """A cartoon head and shoulders on the rarity frame, anti-aliased from
    distance fields laid out on the 128 grid."""
    k = PORTRAIT_SCALE
    size = 128 * k
    skin = SKIN[(index * 3 + 1) % len(SKIN)]
    hair = HAIR[(index * 2) % len(HAIR)]
    shirt = SHIRT[index % len(SHIRT)]
    style = index % 4  # 0 short, 1 long, 2 bun, 3 bald with a beard
    frame = RARITY_FRAME[rarity]
    back = PORTRAIT_FILL[index % len(PORTRAIT_FILL)]
    inner = _box(8, 8, 120, 120, 12)

    layers = [(_box(0, 0, 128, 128, 18), frame, None)]
    layers.append((inner, back, None))
    if style == 1:
        layers.append((_cut(_ellipse(64, 66, 33, 40), inner), hair, inner))
    layers.append((_cut(_ellipse(64, 132, 50, 38), inner), shirt, inner))
    layers.append((_cut(_ellipse(64, 98, 14, 8), inner), shade(shirt, 1.25)[:3], inner))
    layers.append((_box(55, 78, 73, 100, 6), shade(skin, 0.88)[:3], inner))
    layers.append((_ellipse(39, 62, 5, 7), shade(skin, 0.92)[:3], inner))
    layers.append((_ellipse(89, 62, 5, 7), shade(skin, 0.92)[:3], inner))
    layers.append((_ellipse(64, 60, 25, 28), skin, inner))
    if style == 0:
        layers.append((_cut(_ellipse(64, 44, 27, 17), lambda x, y: y - 50 - 4 * ((x - 64) / 26) ** 2), hair, inner))
    elif style == 1:
        layers.append((_cut(_ellipse(64, 42, 27, 16), lambda x, y: y - 48), hair, inner))
    elif style == 2:
        layers.append((_ellipse(64, 22, 11, 10), hair, inner))
        layers.append((_cut(_ellipse(64, 44, 26, 15), lambda x, y: y - 47), hair, inner))
    else:
        layers.append((_cut(_ellipse(64, 72, 24, 18), lambda x, y: 68 - y), hair, inner))
        layers.append((_ellipse(64, 75, 7, 4), skin, inner))
    for ex in (54, 74):
        layers.append((_ellipse(ex, 60, 4.2, 4.6), (255, 255, 255), inner))
        layers.append((_ellipse(ex + 0.6, 60.8, 2.6, 2.9), (40, 32, 30), inner))
        layers.append((_ellipse(ex + 1.4, 59.6, 0.9, 0.9), (255, 255, 255), inner))
        layers.append((_arc(ex, 54.5, 5, 1.8, False), shade(hair, 0.9)[:3], inner))
    layers.append((_ellipse(48, 70, 4.5, 3), (240, 130, 130), inner))
    layers.append((_ellipse(80, 70, 4.5, 3), (240, 130, 130), inner))
    layers.append((_arc(64, 68, 8, 2.2, True), (150, 60, 60), inner))

    c = Canvas(size, size)
    px = 1.0 / k  # one output pixel in layout units: the edge's soft width
    for y in range(size):
        row = c.rows[y]
        ly = (y + 0.5) / k
        for x in range(size):
            lx = (x + 0.5) / k
            r = g = b = a = 0.0
            for dist, colour, _ in layers:
                cover = _clamp(0.5 - dist(lx, ly) / px)
                if cover <= 0:
                    continue
                if len(colour) == 4:
                    cover *= colour[3] / 255.0
                r += (colour[0] - r) * cover
                g += (colour[1] - g) * cover
                b += (colour[2] - b) * cover
                a += (1 - a) * cover
            if a > 0:
                row[x * 4:x * 4 + 4] = bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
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
    halvesta = os.path.join(root, "game", "Halvesta")
    os.makedirs(os.path.join(halvesta, "UI", "CategoryIcons"), exist_ok=True)
    records = []
    for name, label, colour, translations in HALVESTA_ICONS:
        icon(label, colour).save(os.path.join(halvesta, "UI", "CategoryIcons", name + ".png"))
        records.append({"name": name, "translations": translations,
                        "sprite": "game/Halvesta/UI/CategoryIcons/" + name})
    with open(os.path.join(halvesta, "config", "ZBLIconConfig.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump({"icons": records}, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
