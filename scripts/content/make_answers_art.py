#!/usr/bin/env python3
"""Draws the guess-the-answers screen's pictures into content/game/Corvane/UI/:

- banner_round_1..3.png: the round banner's plates, "ROUND n" in marquee bulbs
  on a gold-rimmed red plate (720 x 260, as shown);
- banner_2x.png: the third round's "2X POINTS" mark (460 x 120);
- round_1..3.png: the top bar's round badge with its number (120 x 120);
- x_sign.png: the red X of a wrong guess (240 x 240, its fly-in size);
- star.png: a flying star (72 x 72);
- light.png: one bulb of the board's ring (44 x 44);
- slot_cover.png: the cover of a closed board slot (490 x 100).

Standard library only; the output is the same on every run.
Usage: scripts/content/make_answers_art.py [content root]
"""
import math
import os
import sys

import pngfile
import shapes

# 5x7 capitals and digits, one string of five bits per row; each bit is a bulb.
FONT = {
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    ' ': ["00000"] * 7,
}


class Canvas:
    """An RGBA picture; shapes are filled by coverage from 4 x 4 samples per pixel."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(w * 4) for _ in range(h)]

    def blend(self, x, y, c, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        row = self.rows[y]
        i = x * 4
        a = c[3] / 255.0 * cover
        da = row[i + 3] / 255.0
        out = a + da * (1 - a)
        if out <= 0:
            return
        for k in range(3):
            row[i + k] = int(round((c[k] * a + row[i + k] * da * (1 - a)) / out))
        row[i + 3] = int(round(out * 255))

    def fill(self, inside, colour, box=None, samples=4):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        step = 1.0 / samples
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(x, y, colour(x, y) if callable(colour) else colour, hits / (samples * samples))

    def rounded(self, x0, y0, x1, y1, r, colour):
        def inside(px, py):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.fill(inside, colour, (x0, y0, x1, y1))

    def disc(self, cx, cy, r, colour):
        self.fill(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, colour, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def bulb(self, cx, cy, r, lit):
        # A marquee bulb: a dark socket ring, the glass, and a bright centre.
        self.disc(cx, cy, r * 1.18, (90, 20, 20, 255))
        self.disc(cx, cy, r, lit)
        self.disc(cx - r * 0.25, cy - r * 0.25, r * 0.45, (255, 255, 240, 255))

    def marquee(self, label, cx, cy, pitch, lit):
        # The label in bulbs, centred at (cx, cy), `pitch` pixels between bulb centres.
        cols = len(label) * 6 - 1
        left = cx - (cols - 1) * pitch / 2.0
        top = cy - 6 * pitch / 2.0
        for n, ch in enumerate(label):
            for gy, bits in enumerate(FONT[ch]):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        self.bulb(left + (n * 6 + gx) * pitch, top + gy * pitch, pitch * 0.4, lit)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(pngfile.encode_rows(self.w, self.h, self.rows))


GOLD = (242, 184, 40, 255)
GOLD_DARK = (176, 112, 10, 255)
RED = (196, 32, 44, 255)
RED_DARK = (120, 14, 26, 255)
BLUE = (36, 92, 200, 255)
BLUE_DARK = (16, 44, 120, 255)
WARM = (255, 226, 120, 255)


def vertical(top, bottom, y0, y1):
    # A colour function fading from `top` to `bottom` between rows y0 and y1.
    def colour(_x, y):
        t = min(1.0, max(0.0, (y - y0) / float(max(1, y1 - y0))))
        return tuple(int(round(top[k] + (bottom[k] - top[k]) * t)) for k in range(3)) + (255,)
    return colour


def round_plate(n):
    c = Canvas(720, 260)
    c.rounded(4, 4, 716, 256, 60, GOLD_DARK)
    c.rounded(12, 10, 708, 248, 54, vertical(WARM, GOLD, 10, 248))
    c.rounded(30, 28, 690, 230, 40, vertical(RED, RED_DARK, 28, 230))
    # Rim bulbs along the gold frame.
    for i in range(14):
        x = 70 + i * (580 / 13.0)
        c.disc(x, 19, 6, (255, 250, 220, 255))
        c.disc(x, 240, 6, (255, 250, 220, 255))
    c.marquee("ROUND " + str(n), 360, 129, 13.5, WARM)
    return c


def double_mark():
    c = Canvas(460, 120)
    c.rounded(2, 2, 458, 118, 58, GOLD_DARK)
    c.rounded(9, 8, 451, 112, 52, vertical((255, 120, 60, 255), (210, 40, 30, 255), 8, 112))
    c.marquee("2X POINTS", 230, 60, 7.4, (255, 255, 210, 255))
    return c


def round_badge(n):
    c = Canvas(120, 120)
    c.disc(60, 60, 58, GOLD_DARK)
    c.disc(60, 60, 53, vertical(WARM, GOLD, 8, 112))
    c.disc(60, 60, 44, vertical(BLUE, BLUE_DARK, 16, 104))
    c.marquee(str(n), 60, 60, 11, WARM)
    return c


def x_sign():
    c = Canvas(240, 240)

    def bar(px, py, width):
        # Inside either diagonal of the X, as a stroke of the given half width.
        u, v = px - 120, py - 120
        if abs(u) > 92 or abs(v) > 92:
            return False
        return abs(u - v) / math.sqrt(2) <= width or abs(u + v) / math.sqrt(2) <= width
    c.fill(lambda px, py: bar(px, py, 38), (255, 255, 255, 255))
    c.fill(lambda px, py: bar(px, py, 27), vertical((240, 60, 60, 255), (170, 16, 24, 255), 20, 220))
    return c


def star():
    c = Canvas(72, 72)
    points = []
    for i in range(10):
        r = 34 if i % 2 == 0 else 14
        a = -math.pi / 2 + i * math.pi / 5
        points.append((36 + r * math.cos(a), 37 + r * math.sin(a)))
    c.fill(lambda px, py: shapes.inside_polygon(px, py, points), vertical((255, 244, 160, 255), (240, 160, 20, 255), 4, 70))
    return c


def light():
    c = Canvas(44, 44)
    for k in range(8, 0, -1):
        r = 21 * k / 8.0
        alpha = int(255 * (1.0 - (k - 1) / 8.0) ** 0.7)
        c.disc(22, 22, r, (255, 244, 200, alpha))
    return c


def slot_cover():
    c = Canvas(490, 100)
    c.rounded(0, 0, 490, 100, 22, GOLD_DARK)
    c.rounded(4, 4, 486, 96, 19, vertical((80, 140, 240, 255), (22, 58, 150, 255), 4, 96))
    c.rounded(10, 8, 480, 40, 14, (255, 255, 255, 36))
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "game", "Corvane", "UI")
    for n in (1, 2, 3):
        round_plate(n).save(os.path.join(out, "banner_round_%d.png" % n))
        round_badge(n).save(os.path.join(out, "round_%d.png" % n))
    double_mark().save(os.path.join(out, "banner_2x.png"))
    x_sign().save(os.path.join(out, "x_sign.png"))
    star().save(os.path.join(out, "star.png"))
    light().save(os.path.join(out, "light.png"))
    slot_cover().save(os.path.join(out, "slot_cover.png"))


if __name__ == "__main__":
    main()
