#!/usr/bin/env python3
"""Draws the expert card art into content/game/Zorbalee/UI/ExpertCards/: the
four rarity backgrounds (a rounded card with a light frame and a soft top
glow, at the card's 300x420), the lock, the upgrade arrow, the "NEW" badge,
the filled star and its empty slot, and the card symbol of the upgrade cost.
Standard library only; the output is the same on every run.
Usage: scripts/content/make_experts_art.py [content root]
"""
import math
import os
import sys

import pngfile
import shapes

CLEAR = (0, 0, 0, 0)

RARITIES = {
    "common": ((92, 158, 112), (160, 214, 170)),
    "uncommon": ((58, 122, 204), (140, 190, 250)),
    "rare": ((140, 76, 206), (206, 160, 255)),
    "epic": ((222, 142, 38), (255, 214, 120)),
}


def rounded(x, y, w, h, r):
    """Whether (x, y) is inside a w x h rectangle with corner radius r."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def background(base, light):
    w, h, r = 300, 420, 34

    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        if not rounded(fx, fy, w, h, r):
            return CLEAR
        if not rounded(fx - 8, fy - 8, w - 16, h - 16, r - 8):
            return light + (255,)
        # A glow behind the portrait, darker towards the bottom.
        glow = max(0.0, 1 - math.hypot((fx - w / 2) / 150, (fy - 110) / 120))
        colour = mix(mix(base, (30, 24, 60), fy / h * 0.45), light, glow * 0.55)
        return colour + (255,)
    return w, h, px


def lock():
    s = 96

    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        body = rounded(fx - 14, fy - 42, 68, 48, 10)
        if body:
            if (fx - 48) ** 2 + (fy - 62) ** 2 <= 7 ** 2 or (44 <= fx <= 52 and 62 <= fy <= 76):
                return (60, 50, 90, 255)
            return (255, 214, 90, 255)
        d = math.hypot(fx - 48, fy - 42)
        if fy <= 44 and 14 <= d <= 24:
            return (230, 230, 240, 255)
        return CLEAR
    return s, s, px


def arrow():
    s = 64
    pts = [(32, 4), (60, 32), (44, 32), (44, 60), (20, 60), (20, 32), (4, 32)]

    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        if shapes.inside_polygon(fx, fy, pts):
            return (70, 214, 96, 255)
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            if shapes.inside_polygon(fx + dx, fy + dy, pts):
                return (255, 255, 255, 255)
        return CLEAR
    return s, s, px


def new_badge():
    w, h = 96, 44

    def px(x, y):
        return (232, 64, 88, 255) if rounded(x + 0.5, y + 0.5, w, h, h / 2) else CLEAR
    return w, h, px


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(colour):
    s = 30
    pts = star_points(15, 16, 14.5, 6.2)

    def px(x, y):
        return colour if shapes.inside_polygon(x + 0.5, y + 0.5, pts) else CLEAR
    return s, s, px


def card_symbol():
    w, h = 56, 72

    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        if not rounded(fx, fy, w, h, 8):
            return CLEAR
        if not rounded(fx - 5, fy - 5, w - 10, h - 10, 5):
            return (255, 255, 255, 255)
        return (91, 63, 209, 255)
    return w, h, px


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "ExpertCards")
    os.makedirs(folder, exist_ok=True)
    pictures = {"bg_" + name: background(*colours) for name, colours in RARITIES.items()}
    pictures.update({
        "lock": lock(),
        "arrow": arrow(),
        "new_badge": new_badge(),
        "star": star((255, 204, 48, 255)),
        "star_slot": star((70, 58, 120, 200)),
        "card": card_symbol(),
    })
    for name, (w, h, px) in pictures.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(w, h, px))


if __name__ == "__main__":
    main()
