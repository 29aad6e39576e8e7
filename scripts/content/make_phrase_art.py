#!/usr/bin/env python3
"""Draws the phrase game's pictures into content/game/Ombrisa/UI/:

- chest_<quality>_closed.png and chest_<quality>_open.png for the four reward
  chests, wooden, silver, golden and diamond (124 x 108, the size the chest
  strip shows them at);
- chest_lost.png: the mark over a chest that is gone, a red ring with a
  cross (72 x 72);
- chest_x.png: a wrong-letter mark under the chest in play (30 x 30);
- tile.png and tile_highlight.png: a board tile and the solve caret's ring
  over it (108 x 108, the largest tile the board draws);
- key.png, key_quit.png and key_backspace.png: the keyboard's letter key
  (98 x 124) and its two wider symbol keys (140 x 124);
- video_mark.png: the rewarded-video mark on GUESS AGAIN (64 x 48);
- panel_guess.png and panel_fail.png: the two panels that cover the board
  after a wrong solve (1040 x 560, the board's frame);
- chest_<quality>_closed_big.png and chest_<quality>_open_big.png: the same
  chests at the level-complete popup's size (310 x 270);
- card_back.png, card_face_<n>.png for the multipliers 1 to 10 and
  card_outline.png: the pick-a-card game's cards (230 x 320) and the ring
  round the chosen one (254 x 344).
- daily_sun.png and daily_sun_big.png: the daily phrases' sun on the lobby
  button (88 x 88) and on the intro window's badge (120 x 120).
- EventBar/BigQuiz.png, EventBar/PiggyBank.png and EventBar/ProgressiveIapSale.png:
  the lobby event button's icons for the big quiz (120 x 120), the piggy bank
  (136 x 116) and the growing sale (112 x 112, drawn white: the button tints it).

Standard library only; the output is the same on every run.
Usage: scripts/content/make_phrase_art.py [content root]
"""
import math
import os
import sys

import shapes
from make_answers_art import Canvas, vertical

W, H = 124, 108

# Body light, body dark, band and lock, band dark, and the gem or inlay colour.
QUALITIES = {
    "wooden": ((196, 128, 70, 255), (128, 74, 34, 255), (150, 150, 160, 255), (92, 92, 104, 255), None),
    "silver": ((222, 228, 238, 255), (140, 150, 168, 255), (96, 108, 130, 255), (60, 68, 88, 255), (110, 200, 255, 255)),
    "golden": ((255, 214, 90, 255), (206, 140, 20, 255), (160, 60, 30, 255), (104, 34, 16, 255), (235, 60, 70, 255)),
    "diamond": ((150, 226, 255, 255), (54, 128, 214, 255), (236, 244, 255, 255), (130, 160, 210, 255), (255, 255, 255, 255)),
}


def planks(c, x0, y0, x1, y1, dark):
    # Thin seams across the body, the wooden look every quality keeps.
    for k in range(1, 3):
        y = y0 + (y1 - y0) * k / 3.0
        c.rounded(x0 + 4, y - 1, x1 - 4, y + 1, 1, dark[:3] + (90,))


def diamond_gem(c, cx, cy, r, colour):
    pts = [(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)]
    c.fill(lambda x, y: shapes.inside_polygon(x, y, pts), colour, (cx - r, cy - r, cx + r + 1, cy + r + 1))
    c.fill(lambda x, y: shapes.inside_polygon(x, y, [(cx, cy - r * 0.7), (cx + r * 0.35, cy - r * 0.1),
                                                      (cx - r * 0.35, cy - r * 0.1)]),
           (255, 255, 255, 170), (cx - r, cy - r, cx + r + 1, cy + r + 1))


class Scaled:
    """Draws in the small chest's coordinates onto a canvas `s` times larger;
    2 x 2 samples a pixel keep the large pictures quick to make."""

    def __init__(self, w, h, s):
        self.s = s
        self.canvas = Canvas(int(round(w * s)), int(round(h * s)))

    def fill(self, inside, colour, box=None):
        s = self.s
        x0, y0, x1, y1 = box or (0, 0, self.canvas.w / s, self.canvas.h / s)
        col = (lambda x, y: colour(x / s, y / s)) if callable(colour) else colour
        self.canvas.fill(lambda x, y: inside(x / s, y / s), col, (x0 * s, y0 * s, x1 * s + 1, y1 * s + 1), samples=2)

    def rounded(self, x0, y0, x1, y1, r, colour):
        def inside(px, py):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.fill(inside, colour, (x0, y0, x1, y1))

    def disc(self, cx, cy, r, colour):
        self.fill(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, colour,
                  (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def save(self, path):
        self.canvas.save(path)


def chest(quality, opened, scale=1):
    light, dark, band, band_dark, gem = QUALITIES[quality]
    c = Canvas(W, H) if scale == 1 else Scaled(W, H, scale)
    # Soft shadow on the ground.
    c.fill(lambda x, y: ((x - 62) / 54.0) ** 2 + ((y - 100) / 7.0) ** 2 <= 1, (0, 0, 0, 70), (6, 92, 118, 108))
    # Body.
    c.rounded(8, 48, 116, 100, 8, band_dark)
    c.rounded(11, 51, 113, 97, 6, vertical(light, dark, 51, 97))
    planks(c, 11, 51, 113, 97, dark)
    if opened:
        # The inside glowing over the rim, and the lid tipped back behind it.
        c.rounded(14, 6, 110, 40, 10, band_dark)
        c.rounded(17, 9, 107, 37, 8, vertical(dark, light, 9, 37))
        c.fill(lambda x, y: ((x - 62) / 52.0) ** 2 + ((y - 50) / 16.0) ** 2 <= 1, (255, 236, 150, 255),
               (8, 32, 116, 68))
        c.fill(lambda x, y: ((x - 62) / 40.0) ** 2 + ((y - 48) / 10.0) ** 2 <= 1, (255, 252, 226, 255),
               (20, 36, 104, 60))
        for sx, sy, r in ((36, 30, 4), (88, 26, 5), (62, 18, 3.5)):
            c.disc(sx, sy, r, (255, 250, 210, 230))
        c.rounded(8, 56, 116, 64, 3, band)
    else:
        # Domed lid.
        c.rounded(8, 14, 116, 56, 16, band_dark)
        c.rounded(11, 17, 113, 53, 13, vertical(light, dark, 17, 53))
        c.rounded(16, 20, 108, 27, 4, (255, 255, 255, 60))
        c.rounded(8, 50, 116, 58, 3, band)
    # Corner bands.
    for x0 in (16, 100):
        c.rounded(x0, 17 if not opened else 52, x0 + 8, 98, 3, band)
        c.rounded(x0 + 5, 17 if not opened else 52, x0 + 8, 98, 2, band_dark[:3] + (120,))
    # Lock plate with its keyhole.
    c.rounded(50, 46 if not opened else 58, 74, 74 if not opened else 82, 6, band_dark)
    c.rounded(52, 48 if not opened else 60, 72, 72 if not opened else 80, 5, band)
    ky = 58 if not opened else 68
    c.disc(62, ky, 3.5, band_dark)
    c.rounded(60.5, ky, 63.5, ky + 8, 1, band_dark)
    if gem:
        diamond_gem(c, 62, 88, 7, gem)
    return c


def lost_mark():
    c = Canvas(72, 72)
    c.disc(36, 36, 34, (120, 14, 26, 235))
    c.disc(36, 36, 28, (224, 48, 56, 235))
    cross(c, 36, 36, 18, 4.5, (255, 255, 255, 255))
    return c


def cross(c, cx, cy, length, width, colour):
    # Two bars at right angles through (cx, cy).
    for angle in (math.pi / 4, -math.pi / 4):
        ca, sa = math.cos(angle), math.sin(angle)

        def inside(x, y, ca=ca, sa=sa):
            u = (x - cx) * ca + (y - cy) * sa
            v = -(x - cx) * sa + (y - cy) * ca
            return abs(u) <= length and abs(v) <= width
        c.fill(inside, colour, (cx - length - 1, cy - length - 1, cx + length + 1, cy + length + 1))


def x_mark():
    c = Canvas(30, 30)
    cross(c, 15, 15, 13.5, 5.0, (120, 14, 26, 255))
    cross(c, 15, 15, 12.0, 3.4, (236, 56, 64, 255))
    return c


def solid_rounded(c, x0, y0, x1, y1, r, colour):
    """A rounded rectangle whose inside is written directly; only the rim is
    sampled, so large panels draw quickly."""
    col = colour if callable(colour) else (lambda _x, _y: colour)
    for y in range(max(0, int(y0)), min(c.h, int(math.ceil(y1)))):
        for x in range(max(0, int(x0)), min(c.w, int(math.ceil(x1)))):
            near_x = x < x0 + r + 1 or x >= x1 - r - 1
            near_y = y < y0 + r + 1 or y >= y1 - r - 1
            if near_x or near_y:
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                        cx = min(max(px, x0 + r), x1 - r)
                        cy = min(max(py, y0 + r), y1 - r)
                        if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                            hits += 1
                if hits:
                    c.blend(x, y, col(x, y), hits / 16.0)
            else:
                c.blend(x, y, col(x, y), 1.0)


def tile():
    c = Canvas(108, 108)
    solid_rounded(c, 2, 4, 106, 106, 16, (150, 120, 70, 255))
    solid_rounded(c, 2, 2, 106, 100, 16, (236, 222, 190, 255))
    solid_rounded(c, 6, 6, 102, 96, 13, vertical((255, 253, 244, 255), (246, 236, 212, 255), 6, 96))
    return c


def tile_highlight():
    c = Canvas(108, 108)
    solid_rounded(c, 0, 0, 108, 108, 18, (255, 200, 40, 255))
    # Cut the middle out again: the ring keeps the tile's letter visible.
    inner = Canvas(108, 108)
    solid_rounded(inner, 8, 8, 100, 100, 12, (0, 0, 0, 255))
    for y in range(108):
        for x in range(108):
            a = inner.rows[y][x * 4 + 3] / 255.0
            c.rows[y][x * 4 + 3] = int(round(c.rows[y][x * 4 + 3] * (1 - a)))
    return c


def key_face(w, h, top, bottom, lip):
    c = Canvas(w, h)
    solid_rounded(c, 1, 6, w - 1, h - 1, 18, lip)
    solid_rounded(c, 1, 1, w - 1, h - 8, 18, vertical(top, bottom, 1, h - 8))
    return c


def key():
    return key_face(98, 124, (255, 255, 255, 255), (232, 236, 246, 255), (150, 158, 182, 255))


def key_quit():
    c = key_face(140, 124, (255, 132, 120, 255), (224, 70, 70, 255), (140, 30, 40, 255))
    white = (255, 255, 255, 255)
    # A door frame with an arrow leaving it.
    c.rounded(38, 30, 76, 36, 2, white)
    c.rounded(38, 30, 44, 90, 2, white)
    c.rounded(38, 84, 76, 90, 2, white)
    c.rounded(70, 30, 76, 46, 2, white)
    c.rounded(70, 74, 76, 90, 2, white)
    c.rounded(58, 56, 94, 64, 3, white)
    c.fill(lambda x, y: shapes.inside_polygon(x, y, [(92, 46), (108, 60), (92, 74)]), white, (90, 44, 110, 76))
    return c


def key_backspace():
    c = key_face(140, 124, (224, 230, 246, 255), (196, 204, 228, 255), (120, 128, 156, 255))
    ink = (48, 58, 96, 255)
    outline = [(30, 58), (52, 32), (112, 32), (112, 84), (52, 84)]
    c.fill(lambda x, y: shapes.inside_polygon(x, y, outline), ink, (28, 30, 114, 86))
    inner = [(38, 58), (55, 39), (105, 39), (105, 77), (55, 77)]
    c.fill(lambda x, y: shapes.inside_polygon(x, y, inner), (224, 230, 246, 255), (36, 37, 107, 79))
    cross(c, 78, 58, 13, 3.2, ink)
    return c


def video_mark():
    c = Canvas(64, 48)
    white = (255, 255, 255, 255)
    c.rounded(2, 8, 44, 40, 7, white)
    c.fill(lambda x, y: shapes.inside_polygon(x, y, [(46, 24), (62, 12), (62, 36)]), white, (44, 10, 64, 38))
    c.fill(lambda x, y: shapes.inside_polygon(x, y, [(18, 16), (32, 24), (18, 32)]), (90, 60, 190, 255),
           (16, 14, 34, 34))
    return c


def panel(top, bottom, rim):
    c = Canvas(1040, 560)
    solid_rounded(c, 0, 0, 1040, 560, 44, rim)
    solid_rounded(c, 8, 8, 1032, 552, 38, vertical(top, bottom, 8, 552))
    solid_rounded(c, 20, 20, 1020, 120, 30, (255, 255, 255, 28))
    return c


CARD_W, CARD_H = 230, 320
# Seven segments a digit lights: top, top right, bottom right, bottom, bottom left, top left, middle.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def digit(c, ch, x0, y0, w, h, t, colour):
    # A bold segment digit in the box (x0, y0, w, h) with strokes `t` thick.
    r = t / 2.0
    ym = y0 + h / 2.0
    bars = {
        "a": (x0, y0, x0 + w, y0 + t), "d": (x0, y0 + h - t, x0 + w, y0 + h), "g": (x0, ym - r, x0 + w, ym + r),
        "f": (x0, y0, x0 + t, ym + r), "b": (x0 + w - t, y0, x0 + w, ym + r),
        "e": (x0, ym - r, x0 + t, y0 + h), "c": (x0 + w - t, ym - r, x0 + w, y0 + h),
    }
    if ch == "1":
        # A lone stroke in the middle of the box, not at its right edge.
        c.rounded(x0 + (w - t) / 2.0, y0, x0 + (w + t) / 2.0, y0 + h, r * 0.6, colour)
        return
    for seg in SEGMENTS[ch]:
        bx0, by0, bx1, by1 = bars[seg]
        c.rounded(bx0, by0, bx1, by1, r * 0.6, colour)


def card_base(top, bottom, rim):
    c = Canvas(CARD_W, CARD_H)
    solid_rounded(c, 0, 4, CARD_W, CARD_H, 26, (0, 0, 0, 90))
    solid_rounded(c, 0, 0, CARD_W, CARD_H - 4, 26, rim)
    solid_rounded(c, 8, 8, CARD_W - 8, CARD_H - 12, 20, vertical(top, bottom, 8, CARD_H - 12))
    return c


def card_back():
    c = card_base((70, 200, 186, 255), (22, 110, 102, 255), (255, 226, 140, 255))
    solid_rounded(c, 22, 22, CARD_W - 22, CARD_H - 26, 14, (255, 255, 255, 36))
    # A big question mark in the middle: a hook, its stem and the dot.
    white = (255, 255, 255, 235)
    cx, cy = CARD_W / 2.0, CARD_H / 2.0 - 24
    c.fill(lambda x, y: 34 ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= 54 ** 2 and not (y > cy and x < cx + 8),
           white, (cx - 56, cy - 56, cx + 56, cy + 56))
    c.rounded(cx - 10, cy + 30, cx + 10, cy + 74, 8, white)
    c.disc(cx, cy + 104, 14, white)
    return c


def card_face(n):
    c = card_base((255, 250, 232, 255), (246, 224, 170, 255), (255, 196, 40, 255))
    ink = (196, 78, 20, 255)
    label = str(n)
    dw, dh, t, gap = (62, 120, 20, 14) if len(label) == 1 else (50, 110, 18, 10)
    xw = 40
    total = xw + gap + len(label) * dw + (len(label) - 1) * gap
    x = (CARD_W - total) / 2.0
    y = (CARD_H - dh) / 2.0 - 4
    cross(c, x + xw / 2.0, y + dh - xw / 2.0 - 6, 22, 6.5, ink)
    x += xw + gap
    for ch in label:
        digit(c, ch, x, y, dw, dh, t, ink)
        x += dw + gap
    return c


def card_outline():
    w, h = CARD_W + 24, CARD_H + 24
    c = Canvas(w, h)
    solid_rounded(c, 0, 0, w, h, 36, (255, 236, 90, 255))
    inner = Canvas(w, h)
    solid_rounded(inner, 10, 10, w - 10, h - 10, 28, (0, 0, 0, 255))
    for y in range(h):
        for x in range(w):
            a = inner.rows[y][x * 4 + 3] / 255.0
            c.rows[y][x * 4 + 3] = int(round(c.rows[y][x * 4 + 3] * (1 - a)))
    return c


def daily_sun(size):
    # A warm disc with eight pointed rays and a soft highlight.
    c = Canvas(size, size)
    cx = cy = size / 2.0
    ray, core = (255, 196, 60, 255), (255, 222, 96, 255)
    for k in range(8):
        a = k * math.pi / 4
        tip = (cx + math.cos(a) * size * 0.49, cy + math.sin(a) * size * 0.49)
        left = (cx + math.cos(a - 0.28) * size * 0.27, cy + math.sin(a - 0.28) * size * 0.27)
        right = (cx + math.cos(a + 0.28) * size * 0.27, cy + math.sin(a + 0.28) * size * 0.27)
        c.fill(lambda x, y, t=(tip, left, right): shapes.inside_polygon(x, y, list(t)), ray, (0, 0, size, size))
    c.disc(cx, cy, size * 0.3, (244, 162, 40, 255))
    c.disc(cx, cy, size * 0.26, core)
    c.disc(cx - size * 0.08, cy - size * 0.08, size * 0.09, (255, 244, 200, 200))
def event_big_quiz():
    # A gold coin-like disc with a white question mark.
    c = Canvas(120, 120)
    c.disc(60, 60, 58, (168, 96, 12, 255))
    c.fill(lambda x, y: (x - 60) ** 2 + (y - 60) ** 2 <= 52 ** 2, vertical((255, 222, 96, 255), (236, 150, 24, 255), 8, 112))
    white = (255, 255, 255, 255)

    def hook(x, y):
        d = math.hypot(x - 60, y - 48)
        if 13 <= d <= 26 and (y <= 48 or x >= 60):
            return True
        return 54 <= x <= 67 and 58 <= y <= 80 and not (x < 60 and y < 66)

    c.fill(hook, white, (30, 18, 90, 82))
    c.disc(60.5, 93, 8, white)
    return c


def event_piggy_bank():
    c = Canvas(136, 116)
    pink, dark, light = (247, 150, 182, 255), (204, 92, 132, 255), (255, 196, 214, 255)
    for lx in (38, 58, 84, 102):
        c.rounded(lx - 8, 80, lx + 8, 108, 6, dark)
    c.fill(lambda x, y: shapes.inside_polygon(x, y, [(38, 38), (52, 6), (64, 34)]), dark, (36, 4, 66, 40))
    c.fill(lambda x, y: ((x - 70) / 58.0) ** 2 + ((y - 60) / 40.0) ** 2 <= 1, pink, (10, 18, 130, 102))
    c.fill(lambda x, y: ((x - 62) / 34.0) ** 2 + ((y - 46) / 16.0) ** 2 <= 1, light, (26, 28, 98, 64))
    c.fill(lambda x, y: ((x - 16) / 12.0) ** 2 + ((y - 62) / 14.0) ** 2 <= 1, dark, (2, 46, 30, 78))
    c.disc(12, 58, 3, (120, 40, 70, 255))
    c.disc(12, 67, 3, (120, 40, 70, 255))
    c.disc(38, 50, 5, (60, 24, 40, 255))
    c.rounded(66, 26, 96, 32, 3, (120, 40, 70, 255))
    c.fill(lambda x, y: math.hypot(x - 128, y - 50) <= 7 and math.hypot(x - 128, y - 50) >= 3, dark, (118, 40, 136, 60))
    return c


def event_growing_sale():
    # A price tag with three rising bars cut into it; white, so the button's tint colours it.
    c = Canvas(112, 112)
    body = [(40, 4), (106, 4), (106, 108), (40, 108), (6, 56)]
    white, shade = (255, 255, 255, 255), (222, 228, 232, 255)
    c.fill(lambda x, y: shapes.inside_polygon(x, y, body), vertical(white, shade, 4, 108), (4, 2, 108, 110))
    hole = (30, 56, 8)
    bars = [(52, 70, 64, 94), (70, 52, 82, 94), (88, 30, 100, 94)]

    def cut(x, y):
        if math.hypot(x - hole[0], y - hole[1]) <= hole[2]:
            return True
        return any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in bars)

    for y in range(c.h):
        for x in range(c.w):
            if cut(x + 0.5, y + 0.5):
                c.rows[y][x * 4 + 3] = 0
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "game", "Ombrisa", "UI")
    for quality in QUALITIES:
        chest(quality, False).save(os.path.join(out, "chest_%s_closed.png" % quality))
        chest(quality, True).save(os.path.join(out, "chest_%s_open.png" % quality))
    lost_mark().save(os.path.join(out, "chest_lost.png"))
    x_mark().save(os.path.join(out, "chest_x.png"))
    tile().save(os.path.join(out, "tile.png"))
    tile_highlight().save(os.path.join(out, "tile_highlight.png"))
    key().save(os.path.join(out, "key.png"))
    key_quit().save(os.path.join(out, "key_quit.png"))
    key_backspace().save(os.path.join(out, "key_backspace.png"))
    video_mark().save(os.path.join(out, "video_mark.png"))
    panel((88, 60, 190, 255), (52, 30, 128, 255), (255, 206, 70, 255)).save(os.path.join(out, "panel_guess.png"))
    panel((190, 52, 70, 255), (118, 22, 40, 255), (255, 206, 70, 255)).save(os.path.join(out, "panel_fail.png"))
    for quality in QUALITIES:
        chest(quality, False, 2.5).save(os.path.join(out, "chest_%s_closed_big.png" % quality))
        chest(quality, True, 2.5).save(os.path.join(out, "chest_%s_open_big.png" % quality))
    card_back().save(os.path.join(out, "card_back.png"))
    for n in range(1, 11):
        card_face(n).save(os.path.join(out, "card_face_%d.png" % n))
    card_outline().save(os.path.join(out, "card_outline.png"))
    # The daily phrases.
    daily_sun(88).save(os.path.join(out, "daily_sun.png"))
    daily_sun(120).save(os.path.join(out, "daily_sun_big.png"))
    bar = os.path.join(out, "EventBar")
    os.makedirs(bar, exist_ok=True)
    event_big_quiz().save(os.path.join(bar, "BigQuiz.png"))
    event_piggy_bank().save(os.path.join(bar, "PiggyBank.png"))
    event_growing_sale().save(os.path.join(bar, "ProgressiveIapSale.png"))


if __name__ == "__main__":
    main()
