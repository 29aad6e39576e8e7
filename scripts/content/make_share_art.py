#!/usr/bin/env python3
"""Draws the default share picture into content/Default/share-default.png
(1200x630, the size share sheets show a link picture at): the main title's
name in round-dot capitals on its violet backdrop, with a row of gold stars
and a few sparkles.

Edges are supersampled 3x3. Only the standard library is used; the output is
the same on every run.
Usage: scripts/content/make_share_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
from make_zorbalee_art import FONT  # noqa: E402

W, H = 1200, 630
TOP = (52, 28, 110)
BOTTOM = (34, 84, 176)
GLOW = (120, 90, 230)
GOLD = (250, 196, 52)
GOLD_RIM = (190, 120, 20)
WHITE = (255, 255, 255)
SHADOW = (18, 10, 50)
SS = 3


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def backdrop():
    px = []
    cx, cy = W / 2, H * 0.45
    for y in range(H):
        row = []
        base = lerp(TOP, BOTTOM, y / (H - 1))
        for x in range(W):
            d = math.hypot((x - cx) / W, (y - cy) / H)
            glow = max(0.0, 1.0 - d * 2.2) ** 2 * 0.55
            row.append(list(lerp(base, GLOW, glow)))
        px.append(row)
    return px


def paint(px, box, inside, colour, alpha=1.0):
    """Blends `colour` where inside(x, y) holds, supersampled, within box."""
    x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(W, int(box[2]) + 1), min(H, int(box[3]) + 1))
    for y in range(y0, y1):
        for x in range(x0, x1):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                        hits += 1
            if hits:
                a = alpha * hits / (SS * SS)
                p = px[y][x]
                for i in range(3):
                    p[i] = p[i] + (colour[i] - p[i]) * a


def star_inside(cx, cy, outer, inner, turn=0.0):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        ang = -math.pi / 2 + k * math.pi / 5 + turn
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))

    def inside(x, y):
        c = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def star(px, cx, cy, outer, colour, rim=None):
    box = (cx - outer - 4, cy - outer - 4, cx + outer + 4, cy + outer + 4)
    if rim:
        paint(px, box, star_inside(cx, cy + 3, outer, outer * 0.45), rim)
    paint(px, box, star_inside(cx, cy, outer, outer * 0.45), colour)


def sparkle(px, cx, cy, r):
    def inside(x, y):
        dx, dy = abs(x - cx), abs(y - cy)
        return (dx / r) ** 0.5 + (dy / r) ** 0.5 <= 1.0
    paint(px, (cx - r, cy - r, cx + r, cy + r), inside, WHITE, 0.85)


def word(px, label, cy, dot, colour):
    """Round-dot capitals of the 5x7 font, centred on the picture at `cy`."""
    pitch = dot * 1.18
    width = (len(label) * 6 - 1) * pitch
    left = (W - width) / 2
    top = cy - 3.5 * pitch
    radius = dot / 2
    for shadow, col in ((True, SHADOW), (False, colour)):
        shift = dot * 0.22 if shadow else 0.0
        x = left
        for ch in label:
            glyph = FONT.get(ch)
            if glyph is None:  # a space
                x += 6 * pitch
                continue
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit != "1":
                        continue
                    cx = x + gx * pitch + pitch / 2 + shift
                    cy_ = top + gy * pitch + pitch / 2 + shift

                    def inside(px_, py_, cx=cx, cy_=cy_):
                        return (px_ - cx) ** 2 + (py_ - cy_) ** 2 <= radius * radius
                    paint(px, (cx - radius, cy_ - radius, cx + radius, cy_ + radius), inside, col,
                          0.6 if shadow else 1.0)
            x += 6 * pitch


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    px = backdrop()
    for cx, cy, r in ((120, 110, 16), (1080, 90, 22), (1010, 520, 14), (180, 500, 20), (640, 48, 10),
                      (330, 80, 9), (880, 585, 10)):
        sparkle(px, cx, cy, r)
    word(px, "ZORBALEE", 215, 19, WHITE)
    word(px, "TRIVIA", 395, 13, GOLD)
    for k in range(5):
        star(px, W / 2 + (k - 2) * 92, 535, 36, GOLD, GOLD_RIM)
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            r, g, b = px[y][x]
            row += bytes((int(round(r)), int(round(g)), int(round(b)), 255))
        rows.append(row)
    out = os.path.join(root, "content", "Default", "share-default.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(pngfile.encode_rows(W, H, rows))
    print(out)


if __name__ == "__main__":
    main()
