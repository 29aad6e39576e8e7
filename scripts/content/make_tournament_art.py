#!/usr/bin/env python3
"""Draws the tournament pictures into content/UI/Tournaments/:
- the twenty tier badges "badge_00" ("Master") to "badge_19" ("Bronze VII"),
  each in its tier's text colour, shaped by its band (a round seal for
  bronze, a hexagon for silver, a shield for gold, a diamond for platinum and
  diamond, a star for "Master") and marked with the tier's numeral;
- the three place medals "medal_1" to "medal_3";
- the zone banners "zone_promotion" and "zone_demotion" (the words are set by
  the row template);
- the radial "rays" behind the current tier's badge.
Standard library only; the output is the same on every run.
Usage: scripts/content/make_tournament_art.py [content root]
"""
import math
import os
import sys

import pngfile
import shapes

BADGE = 256

# The tier names, "Master" first, and the colour index of each tier.
TIERS = ["Master", "Diamond I", "Diamond II", "Platinum I", "Platinum II", "Gold I", "Gold II", "Gold III",
         "Silver I", "Silver II", "Silver III", "Silver IV", "Silver V", "Bronze I", "Bronze II", "Bronze III",
         "Bronze IV", "Bronze V", "Bronze VI", "Bronze VII"]
HEX = ["FFDA58", "BCEBF7", "B8B5D1", "F5DA45", "C4C1C1", "F67C3A"]
COLOUR_INDEX = [0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5]


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4))


def shade(colour, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour)


def polygon(cx, cy, radius, corners, turn):
    return [(cx + radius * math.cos(turn + 2 * math.pi * i / corners),
             cy + radius * math.sin(turn + 2 * math.pi * i / corners)) for i in range(corners)]


def star(cx, cy, outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + math.pi * i / points
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def shrink(points, cx, cy, factor):
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in points]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def numeral_strokes(numeral, cx, cy, height):
    """Line segments of a Roman numeral made of I and V, centred at (cx, cy)."""
    width_i, width_v, gap = height * 0.24, height * 0.56, height * 0.14
    widths = [width_v if ch == "V" else width_i for ch in numeral]
    total = sum(widths) + gap * (len(numeral) - 1)
    x = cx - total / 2
    top, bottom = cy - height / 2, cy + height / 2
    strokes = []
    for ch, w in zip(numeral, widths):
        if ch == "V":
            strokes.append((x, top, x + w / 2, bottom))
            strokes.append((x + w / 2, bottom, x + w, top))
        else:
            strokes.append((x + w / 2, top, x + w / 2, bottom))
        x += w + gap
    return strokes


def outline(tier):
    c = BADGE / 2
    band = TIERS[tier].split()[0]
    if band == "Master":
        return star(c, c + 6, 122, 60)
    if band in ("Diamond", "Platinum"):
        return [(c, 6), (BADGE - 14, c), (c, BADGE - 6), (14, c)]
    if band == "Gold":
        return [(24, 22), (BADGE - 24, 22), (BADGE - 24, 130), (c, BADGE - 8), (24, 130)]
    if band == "Silver":
        return polygon(c, c, 122, 6, math.pi / 6)
    return None  # bronze: a round seal


def badge(tier):
    face = rgb(HEX[COLOUR_INDEX[tier]])
    rim = shade(face, 0.62)
    shine = shade(face, 1.18)
    ink = (255, 255, 255, 255)
    ink_shadow = shade(face, 0.45) + (255,)
    c = BADGE / 2
    shape = outline(tier)
    inner = shrink(shape, c, c + (6 if tier == 0 else 0), 0.84) if shape else None
    words = TIERS[tier].split()
    numeral = words[1] if len(words) > 1 else ""
    strokes = numeral_strokes(numeral, c, c + 4, 92) if numeral else []
    thickness = 11

    def inside(px, py, outer_points, radius):
        if outer_points is None:
            return math.hypot(px - c, py - c) <= radius
        return shapes.inside_polygon(px, py, outer_points)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside(px, py, shape, 122):
            return (0, 0, 0, 0)
        if not inside(px, py, inner, 100):
            return rim + (255,)
        for ax, ay, bx, by in strokes:
            if segment_distance(px, py, ax, ay, bx, by) <= thickness:
                return ink
            if segment_distance(px - 4, py - 5, ax, ay, bx, by) <= thickness:
                return ink_shadow
        if tier == 0 and shapes.inside_polygon(px, py, star(c, c + 6, 44, 20)):
            return ink
        # A light band across the upper face.
        if py < c - 20 and (px - py) % 64 < 18:
            return shine + (255,)
        return face + (255,)

    return pngfile.encode(BADGE, BADGE, pixel)


def medal(place):
    size = 96
    faces = {1: ((255, 200, 40), (196, 134, 10)), 2: ((205, 212, 222), (132, 142, 158)),
             3: ((215, 140, 80), (150, 86, 40))}
    face, rim = faces[place]
    ribbon = [(220, 60, 60), (60, 110, 220), (60, 170, 90)][place - 1]
    cx, cy, r = 48, 56, 36
    strokes = numeral_strokes("I" * place, cx, cy + 2, 30)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - cx, py - cy)
        if d <= r:
            if d > r - 5:
                return rim + (255,)
            for ax, ay, bx, by in strokes:
                if segment_distance(px, py, ax, ay, bx, by) <= 3.5:
                    return rim + (255,)
            if math.hypot(px - (cx - 11), py - (cy - 11)) < 10:
                return shade(face, 1.15) + (255,)
            return face + (255,)
        if 2 <= y < cy - r + 6:
            for x0 in (28, 54):
                slant = (cy - r - y) * 0.25
                if x0 + slant <= px <= x0 + 14 + slant:
                    return ribbon + (255,)
        return (0, 0, 0, 0)

    return pngfile.encode(size, size, pixel)


def zone_banner(colour, up):
    width, height = 320, 44
    fill = colour
    edge = shade(colour, 0.7)
    arrows = []
    for ax in (28, width - 28):
        tip = 9 if up else height - 9
        base = height - 11 if up else 11
        arrows.append([(ax, tip), (ax + 12, base), (ax - 12, base)])

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r = height / 2
        # A pill: half circles at both ends.
        if px < r and math.hypot(px - r, py - r) > r:
            return (0, 0, 0, 0)
        if px > width - r and math.hypot(px - (width - r), py - r) > r:
            return (0, 0, 0, 0)
        for tri in arrows:
            if shapes.inside_polygon(px, py, tri):
                return (255, 255, 255, 255)
        if py < 4 or py > height - 4:
            return edge + (255,)
        return fill + (255,)

    return pngfile.encode(width, height, pixel)


def rays():
    size = 400
    c = size / 2

    def pixel(x, y):
        px, py = x + 0.5 - c, y + 0.5 - c
        d = math.hypot(px, py)
        if d > c:
            return (0, 0, 0, 0)
        angle = math.atan2(py, px)
        lit = (angle * 16 / (2 * math.pi)) % 1.0 < 0.5
        fade = 1.0 - d / c
        alpha = int(200 * fade) if lit else int(70 * fade)
        return (255, 244, 190, max(0, alpha))

    return pngfile.encode(size, size, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "UI", "Tournaments")
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)

    for tier in range(len(TIERS)):
        write("badge_%02d" % tier, badge(tier))
    for place in (1, 2, 3):
        write("medal_%d" % place, medal(place))
    write("zone_promotion", zone_banner((46, 170, 92), True))
    write("zone_demotion", zone_banner((214, 72, 64), False))
    write("rays", rays())


if __name__ == "__main__":
    main()
