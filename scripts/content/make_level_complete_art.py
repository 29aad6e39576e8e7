#!/usr/bin/env python3
"""Draws the level-complete windows' art into
content/game/Zorbalee/UI/LevelComplete/:
- the home button's house and the portrait entry's framed silhouette, white on
  transparent so the templates tint them;
- the card game's chests, closed and open, for the wooden, silver and golden
  chest (drawn at the 420 x 340 they are shown at);
- the card back, the card faces of the multipliers 1 to 4 and the outline of
  the picked card (drawn at the 250 x 350 they are shown at);
- content/game/Halvesta/UI/LevelComplete/card_face.png: the religious
  edition's plain card face, whose value the card writes over its middle.
Standard library only; the output is the same on every run.
Usage: scripts/content/make_level_complete_art.py [content root]
"""
import math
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


def in_round_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Layers:
    """Shapes painted in order: the last shape that covers a pixel gives its colour."""

    def __init__(self):
        self.items = []

    def add(self, test, colour):
        self.items.append((test, colour))
        return self

    def rect(self, x0, y0, x1, y1, colour, r=0):
        return self.add(lambda x, y: in_round_rect(x, y, x0, y0, x1, y1, r), colour)

    def disc(self, cx, cy, r, colour):
        return self.add(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def pixel(self, x, y):
        # Four samples a pixel for soft edges.
        acc = [0.0, 0.0, 0.0, 0.0]
        for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
            c = CLEAR
            for test, colour in self.items:
                if test(x + sx, y + sy):
                    c = colour
            a = c[3] / 255.0
            for i in range(3):
                acc[i] += c[i] * a
            acc[3] += a
        if acc[3] <= 0:
            return CLEAR
        return tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(acc[3] / 4 * 255)),)


CHESTS = {
    "wooden": ((150, 96, 50, 255), (96, 58, 28, 255), (210, 210, 210, 255)),
    "silver": ((196, 204, 214, 255), (120, 130, 146, 255), (250, 250, 255, 255)),
    "golden": ((250, 200, 60, 255), (190, 130, 20, 255), (255, 245, 200, 255)),
}
CHEST_W, CHEST_H = 420, 340


def chest_closed(body, band, lock):
    s = Layers()
    s.rect(20, 60, 400, 160, band, 46)          # lid
    s.rect(34, 74, 386, 152, body, 34)
    s.rect(20, 150, 400, 320, band, 26)         # box
    s.rect(34, 164, 386, 306, body, 16)
    s.rect(76, 60, 112, 320, band)              # straps
    s.rect(308, 60, 344, 320, band)
    s.rect(170, 124, 250, 212, lock, 16)        # lock plate
    s.rect(198, 154, 222, 184, band, 8)
    return s


def chest_open(body, band, lock):
    s = Layers()
    glow = (255, 236, 150, 150)
    s.add(lambda x, y: y < 200 and abs(x - 210) < 40 + (200 - y) * 0.9, (255, 240, 170, 90))
    s.disc(210, 170, 120, glow)
    s.rect(28, 10, 392, 96, band, 40)           # the lid, tipped back
    s.rect(42, 22, 378, 86, body, 30)
    s.rect(80, 10, 114, 96, band)
    s.rect(306, 10, 340, 96, band)
    s.rect(36, 132, 384, 176, (70, 40, 20, 255), 18)   # the dark inside
    for i, cx in enumerate((120, 170, 222, 272, 316)):  # coins heaped in it
        s.disc(cx, 150 - (i % 2) * 14, 30, (255, 206, 60, 255))
        s.disc(cx, 150 - (i % 2) * 14, 20, (255, 228, 120, 255))
    s.rect(20, 160, 400, 320, band, 26)         # box
    s.rect(34, 174, 386, 306, body, 16)
    s.rect(76, 160, 112, 320, band)
    s.rect(308, 160, 344, 320, band)
    s.rect(170, 170, 250, 250, lock, 16)
    s.rect(198, 196, 222, 224, band, 8)
    return s


CARD_W, CARD_H = 250, 350
FACE_COLOURS = {
    1: ((80, 160, 230, 255), (40, 100, 170, 255)),
    2: ((250, 190, 50, 255), (200, 120, 20, 255)),
    3: ((60, 200, 120, 255), (30, 130, 70, 255)),
    4: ((230, 90, 120, 255), (160, 40, 70, 255)),
}

# Seven segments of a digit in a 60 x 100 box: a top, b upper right, c lower
# right, d bottom, e lower left, f upper left, g middle.
SEGMENTS = {
    "a": (8, 0, 52, 14), "b": (46, 6, 60, 50), "c": (46, 50, 60, 94), "d": (8, 86, 52, 100),
    "e": (0, 50, 14, 94), "f": (0, 6, 14, 50), "g": (8, 43, 52, 57),
}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc"}


def add_digit(s, digit, ox, oy, scale, colour):
    for seg in DIGITS[digit]:
        x0, y0, x1, y1 = SEGMENTS[seg]
        s.rect(ox + x0 * scale, oy + y0 * scale, ox + x1 * scale, oy + y1 * scale, colour, 7 * scale)


def add_cross(s, cx, cy, half, width, colour):
    def test(x, y):
        dx, dy = x - cx, y - cy
        if abs(dx) > half or abs(dy) > half:
            return False
        return abs(dx - dy) < width or abs(dx + dy) < width
    s.add(test, colour)


def card_back():
    s = Layers()
    s.rect(0, 0, CARD_W, CARD_H, (70, 52, 150, 255), 28)
    s.rect(12, 12, CARD_W - 12, CARD_H - 12, (108, 86, 210, 255), 20)
    s.add(lambda x, y: in_round_rect(x, y, 30, 30, CARD_W - 30, CARD_H - 30, 14) and
          (int((x + y) / 26) + int((x - y + 400) / 26)) % 2 == 0, (128, 108, 225, 255))
    s.disc(CARD_W / 2, CARD_H / 2, 62, (70, 52, 150, 255))
    s.disc(CARD_W / 2, CARD_H / 2, 52, (255, 201, 51, 255))
    s.add(lambda x, y: (x - CARD_W / 2) ** 2 + (y - CARD_H / 2) ** 2 <= 52 ** 2 and
          abs((x - CARD_W / 2) * 0.85) + abs(y - CARD_H / 2) < 30, (255, 236, 160, 255))
    return s


def card_face(m):
    fill, rim = FACE_COLOURS[m]
    s = Layers()
    s.rect(0, 0, CARD_W, CARD_H, rim, 28)
    s.rect(12, 12, CARD_W - 12, CARD_H - 12, (255, 252, 244, 255), 20)
    s.rect(26, 26, CARD_W - 26, 110, fill, 16)
    # A star per unit of the multiplier across the top band.
    for i in range(m):
        cx = CARD_W / 2 + (i - (m - 1) / 2) * 44
        s.add(star_test(cx, 68, 20, 8.5), (255, 255, 255, 255))
    add_cross(s, 70, 236, 26, 9, rim)
    add_digit(s, m, 112, 170, 1.3, fill)
    return s


def plain_card_face():
    """A warm parchment face with a gold band and a star; the value goes below the band."""
    rim = (176, 120, 40, 255)
    s = Layers()
    s.rect(0, 0, CARD_W, CARD_H, rim, 28)
    s.rect(12, 12, CARD_W - 12, CARD_H - 12, (255, 248, 228, 255), 20)
    s.rect(26, 26, CARD_W - 26, 96, (236, 180, 64, 255), 16)
    s.add(star_test(CARD_W / 2, 61, 24, 10), (255, 255, 255, 255))
    s.rect(40, CARD_H - 52, CARD_W - 40, CARD_H - 40, (236, 180, 64, 255), 6)
    return s


def star_test(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def test(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return test


def card_outline():
    w, h = CARD_W + 36, CARD_H + 36
    s = Layers()
    s.add(lambda x, y: in_round_rect(x, y, 0, 0, w, h, 44) and not in_round_rect(x, y, 14, 14, w - 14, h - 14, 32),
          (255, 226, 90, 255))
    return s, w, h


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "LevelComplete")
    os.makedirs(folder, exist_ok=True)

    def write(name, w, h, pixel):
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(w, h, pixel))

    for name, draw in (("home", house), ("portrait", portrait)):
        write(name, SIZE, SIZE, draw)
    for kind, colours in CHESTS.items():
        write("chest_%s_closed" % kind, CHEST_W, CHEST_H, chest_closed(*colours).pixel)
        write("chest_%s_open" % kind, CHEST_W, CHEST_H, chest_open(*colours).pixel)
    write("card_back", CARD_W, CARD_H, card_back().pixel)
    for m in sorted(FACE_COLOURS):
        write("card_face_%d" % m, CARD_W, CARD_H, card_face(m).pixel)
    outline, w, h = card_outline()
    write("card_outline", w, h, outline.pixel)

    edition = os.path.join(root, "game", "Halvesta", "UI", "LevelComplete")
    os.makedirs(edition, exist_ok=True)
    with open(os.path.join(edition, "card_face.png"), "wb") as f:
        f.write(pngfile.encode(CARD_W, CARD_H, plain_card_face().pixel))


if __name__ == "__main__":
    main()
