#!/usr/bin/env python3
"""Draws the store's pictures into content/UI/Store/, each at the size the store shows it:

- coins_1 .. coins_5 (180x180): the coin packs, from a few coins to a chest of them;
- gems_1 .. gems_5 (180x180): the gem packs, from one gem to a heap;
- ribbon.png (240x64): a white ribbon the rows tint for "MOST POPULAR", "BEST VALUE" and "FEATURED";
- no_ads_badge.png (96x96): a red badge with a crossed-out ad board;
- featured_frame.png (1000x210): the featured deal's gold frame, clear inside.

Pixels are supersampled 3x3 for smooth edges. Only the standard library is used;
the output is the same on every run.
Usage: scripts/content/make_store_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bonus_art import mix, over, render  # noqa: E402

GOLD = (1.0, 0.80, 0.20, 1.0)
GOLD_LIGHT = (1.0, 0.94, 0.58, 1.0)
GOLD_DARK = (0.80, 0.50, 0.06, 1.0)
RIM = (0.58, 0.33, 0.02, 1.0)
WOOD = (0.55, 0.32, 0.15, 1.0)
WOOD_DARK = (0.36, 0.19, 0.08, 1.0)
IRON = (0.35, 0.36, 0.42, 1.0)
GEM = (0.22, 0.85, 0.78, 1.0)
GEM_LIGHT = (0.70, 1.0, 0.96, 1.0)
GEM_DARK = (0.06, 0.48, 0.52, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.18)


def coin_layer(cx, cy, r):
    """A coin seen slightly from above: an edge band under an elliptic face."""
    def paint(x, y, out):
        dx, dy = (x - cx) / r, (y - cy) / (r * 0.62)
        edge_dy = (y - cy - r * 0.18) / (r * 0.62)
        if dx * dx + edge_dy * edge_dy <= 1 or (abs(dx) <= 1 and cy <= y <= cy + r * 0.18):
            out = over(out, RIM if dx * dx + edge_dy * edge_dy > 0.86 else GOLD_DARK)
        d = dx * dx + dy * dy
        if d <= 1:
            if d > 0.80:
                out = over(out, GOLD_DARK)
            else:
                t = (dy + 1) / 2
                out = over(out, mix(GOLD_LIGHT, GOLD, t))
                # An embossed ring and a shine.
                if 0.36 < d < 0.46:
                    out = over(out, (0.85, 0.58, 0.08, 0.8))
                if dy < -0.2 and abs(dx + dy * 0.5) < 0.18:
                    out = over(out, (1.0, 1.0, 1.0, 0.35))
        return out
    return paint


def stack(cx, base_y, r, count):
    return [coin_layer(cx, base_y - i * r * 0.26, r) for i in range(count)]


def ground_shadow(cx, cy, rx, ry):
    def paint(x, y, out):
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
            out = over(out, SHADOW)
        return out
    return paint


def chest(cx, cy, w, h):
    def paint(x, y, out):
        left, right, top, bottom = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
        if left <= x <= right and top <= y <= bottom:
            band = abs(x - cx) < w * 0.06 or abs(x - left) < w * 0.05 or abs(x - right) < w * 0.05
            plank = int((y - top) / (h / 3)) % 2
            out = over(out, IRON if band else (WOOD if plank else WOOD_DARK))
            if abs(x - cx) < w * 0.09 and abs(y - top - h * 0.22) < h * 0.14:
                out = over(out, GOLD)
        return out
    return paint


def gem_layer(cx, cy, s):
    """A cut gem: a crown of facets over a pointed pavilion."""
    def paint(x, y, out):
        dx, dy = (x - cx) / s, (y - cy) / s
        crown = -0.55 <= dy <= -0.1 and abs(dx) <= 0.6 + (dy + 0.1) * 0.9 * -1 + 0.0 and abs(dx) <= 0.3 + (dy + 0.55) * 0.67
        pavilion = -0.1 < dy <= 0.75 and abs(dx) <= 0.6 * (0.75 - dy) / 0.85
        if crown or pavilion:
            if crown:
                colour = GEM_LIGHT if dx < -0.1 else GEM
            else:
                colour = GEM if dx < 0 else GEM_DARK
                if abs(dx) < 0.06 * (0.75 - dy):
                    colour = GEM_LIGHT
            out = over(out, colour)
            if crown and abs(dy + 0.1) < 0.03:
                out = over(out, GEM_DARK)
        return out
    return paint


def picture(size, layers):
    def shade(px, py):
        out = (0.0, 0.0, 0.0, 0.0)
        for paint in layers:
            out = paint(px, py, out)
        return out
    return render(size, shade)


def coins(level):
    s = 180
    c = s / 2
    if level == 1:
        layers = [ground_shadow(c, 140, 62, 14)] + stack(c - 24, 126, 34, 2) + stack(c + 26, 130, 34, 1)
    elif level == 2:
        layers = [ground_shadow(c, 146, 70, 15)] + stack(c - 30, 134, 34, 3) + stack(c + 30, 136, 34, 5)
    elif level == 3:
        layers = ([ground_shadow(c, 150, 80, 16)] + stack(c - 44, 138, 32, 4) + stack(c + 44, 140, 32, 5) +
                  stack(c, 146, 34, 7))
    elif level == 4:
        layers = [ground_shadow(c, 152, 84, 16)]
        for row, (n, y) in enumerate(((4, 142), (3, 118), (2, 96), (1, 74))):
            for i in range(n):
                layers.append(coin_layer(c + (i - (n - 1) / 2) * 44, y, 30))
    else:
        layers = [ground_shadow(c, 156, 84, 16), chest(c, 118, 150, 70)]
        for i, (x, y) in enumerate(((-50, 80), (-16, 70), (20, 74), (52, 84), (-32, 60), (6, 54), (36, 62))):
            layers.append(coin_layer(c + x, y, 26))
    return picture(s, layers)


def gems(level):
    s = 180
    c = s / 2
    spots = {
        1: [(0, 10, 70)],
        2: [(-34, 24, 46), (34, 24, 46), (0, -6, 52)],
        3: [(-50, 34, 40), (0, 38, 42), (50, 34, 40), (-24, 0, 44), (26, 0, 44)],
        4: [(-56, 40, 36), (-18, 44, 38), (20, 44, 38), (58, 40, 36), (-38, 10, 38), (0, 12, 40),
            (38, 10, 38), (-18, -20, 40), (20, -20, 40)],
        5: [(-62, 46, 32), (-30, 50, 34), (0, 52, 34), (30, 50, 34), (62, 46, 32), (-46, 20, 34),
            (-14, 22, 36), (16, 22, 36), (46, 20, 34), (-30, -8, 36), (0, -8, 38), (30, -8, 36),
            (-14, -36, 38), (16, -36, 38), (0, -62, 40)],
    }[level]
    layers = [ground_shadow(c, c + 72, 80, 14)] + [gem_layer(c + x, c + y, r) for x, y, r in spots]
    return picture(s, layers)


def ribbon(width, height):
    def shade(px, py):
        notch = min(px, width - px) < height * 0.35 and abs(py - height / 2) < (height * 0.35 - min(px, width - px))
        inside = 0 <= px <= width and height * 0.08 <= py <= height * 0.92 and not notch
        if not inside:
            return (0.0, 0.0, 0.0, 0.0)
        t = py / height
        light = 1.0 - 0.18 * t
        edge = py < height * 0.16 or py > height * 0.84
        return (light * (0.85 if edge else 1.0),) * 3 + (1.0,)
    return render(width, shade, height)


def no_ads_badge(size):
    c = size / 2

    def shade(px, py):
        x, y = px - c, py - c
        r = math.hypot(x, y)
        out = (0.0, 0.0, 0.0, 0.0)
        if r <= size * 0.48:
            out = over(out, (0.92, 0.22, 0.20, 1.0) if r > size * 0.42 else (1.0, 1.0, 1.0, 1.0))
        # The ad board: a dark screen on a stand.
        if abs(x) <= size * 0.22 and -size * 0.16 <= y <= size * 0.10:
            out = over(out, (0.20, 0.24, 0.36, 1.0) if abs(x) > size * 0.18 or y < -size * 0.12 else (0.45, 0.62, 0.92, 1.0))
        if abs(x) <= size * 0.03 and size * 0.10 < y <= size * 0.22:
            out = over(out, (0.20, 0.24, 0.36, 1.0))
        # The red bar across.
        if r <= size * 0.44 and abs(x - y) / math.sqrt(2) <= size * 0.05:
            out = over(out, (0.92, 0.22, 0.20, 1.0))
        return out
    return render(size, shade)


def featured_frame(width, height, border, radius):
    def shade(px, py):
        # Distance inside the rounded rectangle.
        qx = max(abs(px - width / 2) - (width / 2 - radius), 0)
        qy = max(abs(py - height / 2) - (height / 2 - radius), 0)
        outside = math.hypot(qx, qy) - radius
        inner = -outside
        if outside > 0 or inner > border:
            return (0.0, 0.0, 0.0, 0.0)
        t = inner / border
        colour = mix(GOLD_LIGHT, GOLD_DARK, abs(t - 0.4) * 1.6)
        if inner < 2 or inner > border - 2:
            colour = RIM
        return colour
    return render(width, shade, height)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder = os.path.join("content", "UI", "Store")
    pictures = [(f"coins_{i}.png", lambda i=i: coins(i)) for i in range(1, 6)]
    pictures += [(f"gems_{i}.png", lambda i=i: gems(i)) for i in range(1, 6)]
    pictures += [
        ("ribbon.png", lambda: ribbon(240, 64)),
        ("no_ads_badge.png", lambda: no_ads_badge(96)),
        ("featured_frame.png", lambda: featured_frame(1000, 210, 16, 36)),
    ]
    for name, draw in pictures:
        full = os.path.join(root, folder, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(draw())
        print(os.path.join(folder, name))


if __name__ == "__main__":
    main()
