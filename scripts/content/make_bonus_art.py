#!/usr/bin/env python3
"""Draws the purchase-bonus and golden-effect pictures, each at the size it is shown:

- content/UI/Store/bonus_medal.png: the bonus-level medal (a gold star badge on a
  ribbon, 420x420, the largest size any window shows it);
- content/UI/Effects/golden_glow_frame.png: the border glow over the whole screen, a
  soft golden frame with a clear centre (1080x1920, the canvas size);
- content/UI/Effects/golden_star.png: the large rotating star over the screen (900x900).

Pixels are supersampled 3x3 for smooth edges. Only the standard library is used;
the output is the same on every run.
Usage: scripts/content/make_bonus_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402

SAMPLES = [(i + 0.5) / 3 for i in range(3)]


def star_radius(angle, outer, inner, points=5):
    """The star's edge distance at `angle` (0 points up)."""
    sector = math.pi / points
    a = (angle % (2 * sector)) - sector
    # Straight edges between the tips and the notches.
    tip = (0.0, outer)
    notch = (inner * math.sin(sector), inner * math.cos(sector))
    ax, ay = tip
    bx, by = notch
    dx, dy = math.sin(abs(a)), math.cos(abs(a))
    # Intersection of the ray (dx, dy) with the segment tip-notch.
    ex, ey = bx - ax, by - ay
    den = dx * ey - dy * ex
    if abs(den) < 1e-9:
        return outer
    t = (ax * ey - ay * ex) / den
    return t


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src):
    """src over dst, both (r, g, b, a) floats 0..1."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    out_a = sa + da
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / out_a for i in range(3)) + (out_a,)


def render(size, shade, height=None, samples=SAMPLES):
    height = height or size
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in samples:
                for sx in samples:
                    r, g, b, a = shade(x + sx, y + sy)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = len(samples) ** 2
            alpha = acc[3] / n
            if alpha > 0:
                colour = [acc[i] / acc[3] for i in range(3)]
            else:
                colour = [0, 0, 0]
            row += bytes([round(min(1, max(0, c)) * 255) for c in colour] + [round(alpha * 255)])
        rows.append(row)
    return pngfile.encode_rows(size, height, rows)


GOLD = (1.0, 0.80, 0.20, 1.0)
GOLD_DARK = (0.85, 0.52, 0.05, 1.0)
GOLD_LIGHT = (1.0, 0.94, 0.60, 1.0)
PURPLE = (0.42, 0.24, 0.78, 1.0)
PURPLE_DARK = (0.26, 0.13, 0.52, 1.0)
RIM = (0.55, 0.30, 0.02, 1.0)


def medal(size):
    c = size / 2

    def shade(px, py):
        x, y = px - c, py - c
        out = (0.0, 0.0, 0.0, 0.0)
        # Two ribbon tails behind the badge.
        for side in (-1, 1):
            rx = x - side * size * 0.16
            if size * 0.05 < y < size * 0.48 and abs(rx + side * (y * 0.25)) < size * 0.09:
                notch = y > size * 0.40 and abs(rx + side * (y * 0.25)) < (y - size * 0.40) * 1.2
                if not notch:
                    out = over(out, PURPLE_DARK if side < 0 else PURPLE)
        r = math.hypot(x, y)
        outer = size * 0.40
        if r <= outer:
            t = (y / outer + 1) / 2
            out = over(out, RIM if r > outer * 0.92 else mix(GOLD_LIGHT, GOLD_DARK, t))
        inner = size * 0.33
        if r <= inner:
            out = over(out, mix(PURPLE, PURPLE_DARK, (y / inner + 1) / 2))
        # A small star crown at the top rim.
        sx, sy = x, y + size * 0.40
        sr = math.hypot(sx, sy)
        if sr <= size * 0.11 and sr <= star_radius(math.atan2(sx, -sy), size * 0.11, size * 0.045):
            out = over(out, GOLD_LIGHT)
        # A soft shine across the upper half of the badge.
        if r <= inner and y < -inner * 0.2 and abs(x + y * 0.4) < inner * 0.5:
            out = over(out, (1.0, 1.0, 1.0, 0.10))
        return out

    return render(size, shade)


def glow_frame(width, height, border):
    def shade(px, py):
        d = min(px, py, width - px, height - py)  # distance from the nearest edge
        if d >= border:
            return (0.0, 0.0, 0.0, 0.0)
        t = 1 - d / border
        return (1.0, 0.85 + 0.1 * t, 0.35 + 0.3 * t, t ** 2.2)

    # A smooth gradient: one sample a pixel is enough.
    return render(width, shade, height, samples=[0.5])


def big_star(size):
    c = size / 2

    def shade(px, py):
        x, y = px - c, py - c
        r = math.hypot(x, y)
        angle = math.atan2(x, -y)
        edge = star_radius(angle, size * 0.48, size * 0.20)
        out = (0.0, 0.0, 0.0, 0.0)
        # A faint halo behind the star.
        if r < size * 0.5:
            out = over(out, (1.0, 0.9, 0.5, 0.18 * (1 - r / (size * 0.5)) ** 2))
        if r <= edge:
            # Facets: each arm lighter on one side of its centre line.
            sector = math.pi / 5
            a = (angle % (2 * sector)) - sector
            facet = GOLD_LIGHT if a < 0 else GOLD
            t = r / max(edge, 1)
            out = over(out, mix(facet, GOLD_DARK, t * 0.6) if r < edge - size * 0.012 else RIM)
        return out

    return render(size, shade)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    pictures = [
        (os.path.join("content", "UI", "Store", "bonus_medal.png"), lambda: medal(420)),
        (os.path.join("content", "UI", "Effects", "golden_glow_frame.png"), lambda: glow_frame(1080, 1920, 150)),
        (os.path.join("content", "UI", "Effects", "golden_star.png"), lambda: big_star(900)),
    ]
    for path, draw in pictures:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(draw())
        print(path)


if __name__ == "__main__":
    main()
