#!/usr/bin/env python3
"""Draws the friend inviter's tier chests into content/UI/Invites/:

- chest_<tier>_closed.png and chest_<tier>_open.png (360x360), the chest that
  opens in the middle of the invite window, for the bronze, silver and gold
  tiers (the two picture parts of each tier);
- chest_<tier>_small.png (120x120), the closed chest on the window's progress bar.

Pixels are supersampled 3x3 for smooth edges. Only the standard library is used;
the output is the same on every run.
Usage: scripts/content/make_invite_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bonus_art import mix, render  # noqa: E402
from make_ticket_art import rounded_box_distance  # noqa: E402

CLEAR = (0.0, 0.0, 0.0, 0.0)
SHADOW = (0.0, 0.0, 0.0, 0.22)
INSIDE = (0.16, 0.08, 0.05, 1.0)
COIN = (1.0, 0.82, 0.25, 1.0)
COIN_RIM = (0.78, 0.52, 0.08, 1.0)

# wood light, wood dark, metal light, metal dark
TIERS = {
    "bronze": ((0.62, 0.38, 0.20, 1.0), (0.42, 0.23, 0.11, 1.0), (0.86, 0.56, 0.30, 1.0), (0.55, 0.31, 0.13, 1.0)),
    "silver": ((0.33, 0.42, 0.62, 1.0), (0.20, 0.26, 0.42, 1.0), (0.90, 0.93, 0.97, 1.0), (0.58, 0.63, 0.71, 1.0)),
    "gold": ((0.66, 0.18, 0.22, 1.0), (0.43, 0.09, 0.13, 1.0), (1.00, 0.84, 0.30, 1.0), (0.78, 0.53, 0.08, 1.0)),
}


def chest(size, tier, opened):
    """The shader of a chest scaled to `size`, closed or with its lid thrown back."""
    wood, wood_dark, metal, metal_dark = TIERS[tier]
    u = size / 100.0

    def box(px, py, l, t, r, b, rad):
        return rounded_box_distance(px / u, py / u, l, t, r, b, rad)

    def wood_at(py, top, bottom):
        return mix(wood, wood_dark, max(0.0, min(1.0, (py / u - top) / (bottom - top))) * 0.55)

    def metal_at(px):
        return mix(metal, metal_dark, abs(((px / u) % 8) - 4) / 8)

    def shade(px, py):
        x, y = px / u, py / u
        # the soft shadow under the chest
        if ((x - 50) / 40) ** 2 + ((y - 91) / 5) ** 2 < 1:
            colour = SHADOW
        else:
            colour = CLEAR
        if opened:
            # the lid, thrown back: a flat band above the body showing its inside
            lid = box(px, py, 14, 12, 86, 34, 10)
            if lid < 0:
                colour = metal_dark if lid > -1.6 else wood_at(py, 12, 34)
                if 24 <= x <= 32 or 68 <= x <= 76:
                    colour = metal_at(px) if lid < -1.6 else metal_dark
                if y > 29 and lid < -1.6:
                    colour = metal_at(px)
            # light rising from the coins
            if 34 <= y <= 52 and abs(x - 50) < (52 - y) * 0.9 + 14 and lid >= 0:
                glow = 1 - (52 - y) / 18
                colour = mix((1.0, 0.97, 0.75, 0.0), (1.0, 0.95, 0.65, 0.8), glow)
            # the inside and its coins
            inner = box(px, py, 16, 40, 84, 56, 3)
            if inner < 0:
                colour = INSIDE
                for cx, cy in ((30, 48), (42, 45), (55, 47), (68, 46), (36, 52), (50, 52), (63, 52)):
                    d = math.hypot(x - cx, (y - cy) * 1.5)
                    if d < 6.5:
                        colour = COIN_RIM if d > 5.2 else mix(COIN, (1, 1, 0.85, 1), max(0.0, (cy - y) / 6))
        else:
            lid = box(px, py, 12, 22, 88, 52, 14)
            if lid < 0 and y < 50:
                colour = metal_dark if lid > -1.8 else wood_at(py, 22, 50)
                if 22 <= x <= 30 or 70 <= x <= 78:
                    colour = metal_at(px) if lid < -1.8 else metal_dark
                # a highlight along the lid's top
                if lid < -1.8 and 25 < y < 29 and not (22 <= x <= 30 or 70 <= x <= 78):
                    colour = mix(colour, (1, 1, 1, 1), 0.18)
        body = box(px, py, 12, 48, 88, 88, 5)
        if body < 0:
            colour = wood_dark if body > -1.8 else wood_at(py, 48, 88)
            if 22 <= x <= 30 or 70 <= x <= 78:
                colour = metal_at(px)
            if 48 <= y <= 55 or 82 <= y <= 88:
                colour = metal_at(px)
            # planks
            if body < -1.8 and abs(y - 68) < 0.6 and not (22 <= x <= 30 or 70 <= x <= 78):
                colour = wood_dark
        if not opened:
            lock = box(px, py, 42, 44, 58, 62, 3)
            if lock < 0:
                colour = metal_dark if lock > -1.4 else metal
                if math.hypot(x - 50, y - 51) < 2.4 or (abs(x - 50) < 1.1 and 51 <= y <= 57):
                    colour = INSIDE
        return colour

    return shade


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    out = os.path.join(root, "content", "UI", "Invites")
    os.makedirs(out, exist_ok=True)
    for tier in TIERS:
        pictures = {
            "chest_%s_closed.png" % tier: (360, chest(360, tier, False)),
            "chest_%s_open.png" % tier: (360, chest(360, tier, True)),
            "chest_%s_small.png" % tier: (120, chest(120, tier, False)),
        }
        for name, (size, shade) in pictures.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(render(size, shade))
            print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
