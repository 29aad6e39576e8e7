#!/usr/bin/env python3
"""Draws the leagues pictures into content/UI/Leagues/: 25 member faces
(Avatars/member_00 .. member_24) and 25 club emblems (Clubs/club_00 ..
club_24), and writes the two avatar lists (MemberAvatars.json and
ClubAvatars.json) that name them in id order. Standard library only; the output
is the same on every run.
Usage: scripts/content/make_leagues_art.py [content root]
"""
import json
import math
import os
import sys

import pngfile
import shapes

SIZE = 192
CLEAR = (0, 0, 0, 0)

BACKDROPS = [(86, 140, 240), (240, 120, 90), (90, 190, 140), (170, 110, 220), (250, 190, 70)]
SKINS = [(255, 222, 190), (238, 196, 150), (204, 150, 108), (160, 110, 76), (112, 76, 52)]
HAIRS = [(60, 40, 30), (200, 150, 60), (150, 60, 40), (40, 40, 48), (230, 220, 200)]
SHIELDS = [(60, 110, 210), (200, 60, 70), (40, 150, 100), (130, 80, 190), (230, 150, 40)]
SYMBOLS = ["star", "crown", "bolt", "heart", "diamond"]


def blend(under, over, alpha):
    """`over` at `alpha` (0..1) on top of `under` (RGBA tuples)."""
    if alpha <= 0:
        return under
    a = over[3] / 255 * alpha
    ua = under[3] / 255
    out_a = a + ua * (1 - a)
    if out_a <= 0:
        return CLEAR
    rgb = tuple(round((over[i] * a + under[i] * ua * (1 - a)) / out_a) for i in range(3))
    return rgb + (round(out_a * 255),)


def edge(distance):
    """Coverage of a pixel whose centre lies `distance` inside an outline."""
    return max(0.0, min(1.0, distance + 0.5))


def rgba(rgb, a=255):
    return tuple(rgb) + (a,)


def member(index):
    backdrop = BACKDROPS[index % 5]
    skin = SKINS[(index // 5) % 5]
    hair = HAIRS[(index * 2 + index // 5) % 5]
    style = (index + index // 5) % 5
    cx = cy = SIZE / 2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - cx, py - cy)
        out = CLEAR
        # Round backdrop with a light rim.
        out = blend(out, rgba((255, 255, 255)), edge(92 - d))
        out = blend(out, rgba(backdrop), edge(86 - d))
        # Shoulders.
        sd = math.hypot((px - cx) / 1.25, py - 196)
        shoulder = edge(62 - sd) * edge(86 - d)
        out = blend(out, rgba(tuple(max(0, c - 50) for c in backdrop)), shoulder)
        # Neck and face.
        if abs(px - cx) < 16 and 110 < py < 150:
            out = blend(out, rgba(tuple(max(0, c - 20) for c in skin)), edge(86 - d))
        fd = math.hypot((px - cx) / 0.9, py - 88)
        out = blend(out, rgba(skin), edge(44 - fd))
        # Hair: a cap above the brow, in one of five cuts.
        hd = math.hypot((px - cx) / 0.95, py - 80)
        top = py < 74 - (8 if style == 1 else 0) + (abs(px - cx) * 0.35 if style == 2 else 0)
        cap = edge(47 - hd) * (1 if top else 0)
        if style == 3 and abs(px - cx) > 30 and 70 < py < 118:
            cap = max(cap, edge(50 - hd))
        if style == 4 and math.hypot(px - cx, py - 36) < 16:
            cap = 1.0
        out = blend(out, rgba(hair), cap)
        # Eyes and smile.
        for ex in (cx - 16, cx + 16):
            out = blend(out, rgba((40, 34, 44)), edge(5 - math.hypot(px - ex, py - 92)))
        md = math.hypot(px - cx, py - 100)
        if py > 104:
            out = blend(out, rgba((170, 70, 70)), edge(3 - abs(md - 18)))
        return out

    return pngfile.encode(SIZE, SIZE, pixel)


def star_points(cx, cy, outer, inner, count=5):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / count
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def symbol_hit(kind, px, py):
    cx, cy = SIZE / 2, 90
    if kind == "star":
        return shapes.inside_polygon(px, py, star_points(cx, cy, 40, 17))
    if kind == "crown":
        pts = [(cx - 40, cy + 26), (cx - 40, cy - 22), (cx - 20, cy), (cx, cy - 32), (cx + 20, cy),
               (cx + 40, cy - 22), (cx + 40, cy + 26)]
        return shapes.inside_polygon(px, py, pts)
    if kind == "bolt":
        pts = [(cx + 8, cy - 42), (cx - 26, cy + 6), (cx - 2, cy + 6), (cx - 10, cy + 42), (cx + 26, cy - 8),
               (cx + 2, cy - 8)]
        return shapes.inside_polygon(px, py, pts)
    if kind == "heart":
        t = (px - cx) / 34
        u = (cy - py + 8) / 34
        return (t * t + u * u - 1) ** 3 - t * t * u ** 3 < 0
    pts = [(cx, cy - 40), (cx + 30, cy), (cx, cy + 40), (cx - 30, cy)]
    return shapes.inside_polygon(px, py, pts)


def shield_distance(px, py):
    """Roughly how far inside the shield outline a point lies (negative outside)."""
    cx = SIZE / 2
    half = 70
    if py < 110:
        return min(half - abs(px - cx), py - 14, 110)
    # The lower part narrows to a point at the bottom.
    t = (py - 110) / 68
    width = half * math.sqrt(max(0.0, 1 - t * t))
    return min(width - abs(px - cx), 178 - py)


def club(index):
    colour = SHIELDS[index % 5]
    symbol = SYMBOLS[(index // 5) % 5]
    band = (index * 3 + index // 5) % 3
    dark = tuple(max(0, c - 60) for c in colour)
    light = tuple(min(255, c + 70) for c in colour)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = shield_distance(px, py)
        out = blend(CLEAR, rgba(dark), edge(d))
        inner = edge(d - 8)
        fill = colour
        # A band across the shield in one of three ways.
        if band == 1 and abs(py - 140) < 10:
            fill = light
        elif band == 2 and abs((px - SIZE / 2) - (py - 100)) < 9:
            fill = light
        out = blend(out, rgba(fill), inner)
        # A soft sheen at the upper left.
        if inner > 0 and math.hypot(px - 70, py - 40) < 26:
            out = blend(out, (255, 255, 255, 60), inner)
        if inner > 0 and symbol_hit(symbol, px, py):
            out = blend(out, rgba((255, 244, 214)), inner)
        return out

    return pngfile.encode(SIZE, SIZE, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    base = os.path.join(root, "UI", "Leagues")
    kinds = (("Avatars", "member", member, "MemberAvatars"), ("Clubs", "club", club, "ClubAvatars"))
    for folder, prefix, draw, listing in kinds:
        out = os.path.join(base, folder)
        os.makedirs(out, exist_ok=True)
        names = []
        for i in range(25):
            name = "%s_%02d" % (prefix, i)
            with open(os.path.join(out, name + ".png"), "wb") as f:
                f.write(draw(i))
            names.append("UI/Leagues/%s/%s" % (folder, name))
        doc = {"avatarSprites": names, "portraitSprites": [], "portraitAltSprites": []}
        with open(os.path.join(base, listing + ".json"), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
