#!/usr/bin/env python3
"""Draws the portrait collections' pictures into content/UI/Portraits/: for
every portrait of content/data/PortraitCollectionEcon.json a simple face on a
coloured disc ("<name>.png") and its dark silhouette ("<name>_silhouette.png"),
one banner per collection ("Banner_<collection without spaces>.png"), and
the event bars' ready mark ("portrait_ready.png") and fill frame
("portrait_bar_frame.png").
Standard library only; the output is the same on every run.
Usage: scripts/content/make_portrait_art.py [content root]
"""
import colorsys
import json
import math
import os
import sys

import pngfile

SIZE = 256
BANNER_W, BANNER_H = 768, 192

# Disc hue and face colours per collection; the index varies them.
THEMES = {
    "Safari": {"hue": 0.11, "faces": [(222, 170, 92), (190, 130, 70), (240, 205, 140), (160, 110, 70)]},
    "Ocean": {"hue": 0.55, "faces": [(120, 190, 230), (250, 150, 120), (170, 220, 210), (255, 210, 90)]},
    "Space": {"hue": 0.75, "faces": [(150, 230, 140), (200, 170, 250), (250, 180, 220), (140, 210, 250)]},
    "Special Rewards": {"hue": 0.95, "faces": [(250, 160, 60), (200, 190, 170), (235, 120, 60)]},
}
SILHOUETTE = (44, 46, 60, 255)
SILHOUETTE_DISC = (92, 96, 116, 255)
EYE = (34, 30, 40, 255)
WHITE = (255, 255, 255, 255)


def rgb(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def blend(under, over, cover):
    if cover <= 0:
        return under
    if cover >= 1:
        return over
    return tuple(int(u + (o - u) * cover) for u, o in zip(under, over))


def coverage(distance_inside):
    """How much of a pixel lies inside an edge, from the signed distance."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def portrait(collection, index, silhouette):
    theme = THEMES.get(collection, THEMES["Special Rewards"])
    disc = rgb(theme["hue"] + index * 0.025, 0.55, 0.92)
    disc_dark = rgb(theme["hue"] + index * 0.025, 0.65, 0.70)
    face = theme["faces"][index % len(theme["faces"])] + (255,)
    ears = index % 3  # 0 round, 1 pointed, 2 antennae
    smile_wide = 26 + (index % 4) * 6
    cx, cy = SIZE / 2, SIZE / 2
    r_disc = SIZE / 2 - 4
    r_head = 74 + (index % 3) * 6
    hy = cy + 14

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - cx, py - cy)
        out = (0, 0, 0, 0)
        # The disc with a darker rim.
        disc_cover = coverage(r_disc - d)
        if disc_cover <= 0:
            return out
        ring = disc_dark if d > r_disc - 10 else disc
        if silhouette:
            ring = SILHOUETTE_DISC
        out = blend(out, ring, disc_cover)
        body = SILHOUETTE if silhouette else face
        # Ears or antennae behind the head.
        inside_ear = False
        for side in (-1, 1):
            ex = cx + side * r_head * 0.72
            ey = hy - r_head * 0.72
            if ears == 0 and math.hypot(px - ex, py - ey) < r_head * 0.36:
                inside_ear = True
            elif ears == 1:
                # A triangle pointing up and out.
                tip_x, tip_y = ex + side * 10, ey - 44
                base_l, base_r = ex - 30, ex + 30
                if ey - 44 <= py <= ey + 16:
                    t = (py - tip_y) / 60.0
                    half = 30 * t
                    mid = tip_x + (ex - tip_x) * t
                    if abs(px - mid) <= half and base_l - 10 <= px <= base_r + 10:
                        inside_ear = True
            elif ears == 2:
                ax = cx + side * 34
                if abs(px - ax - side * (hy - r_head - py) * 0.25) < 5 and hy - r_head - 40 < py < hy - r_head + 10:
                    inside_ear = True
                if math.hypot(px - (ax + side * 12), py - (hy - r_head - 44)) < 12:
                    inside_ear = True
        if inside_ear and d < r_disc - 2:
            out = body
        # The head.
        dh = math.hypot(px - cx, py - hy)
        head_cover = coverage(r_head - dh)
        if head_cover > 0:
            out = blend(out, body, head_cover)
        if silhouette or dh >= r_head:
            return out
        # A lighter muzzle, the eyes with a glint, the nose and a smile.
        muzzle = tuple(min(255, c + 36) for c in face[:3]) + (255,)
        if math.hypot((px - cx) / 1.25, py - (hy + 26)) < 34:
            out = muzzle
        for side in (-1, 1):
            ex, ey = cx + side * 28, hy - 14
            de = math.hypot(px - ex, py - ey)
            if de < 11:
                out = WHITE if math.hypot(px - (ex + 3), py - (ey - 4)) < 3.5 else EYE
        if math.hypot((px - cx) / 1.4, py - (hy + 12)) < 7:
            out = EYE
        # The smile: a thin arc below the nose.
        ds = math.hypot(px - cx, py - (hy + 14))
        if abs(ds - smile_wide * 0.9) < 2.6 and py > hy + 14 + smile_wide * 0.45:
            out = EYE
        return out

    return pngfile.encode(SIZE, SIZE, pixel)


def banner(collection):
    theme = THEMES.get(collection, THEMES["Special Rewards"])
    base = rgb(theme["hue"], 0.55, 0.90)
    deep = rgb(theme["hue"], 0.70, 0.62)
    light = rgb(theme["hue"], 0.25, 1.0)
    radius = 36

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        # Rounded rectangle: distance inside the corner circles or the edges.
        qx = max(radius - px, px - (BANNER_W - radius), 0)
        qy = max(radius - py, py - (BANNER_H - radius), 0)
        inside = radius - math.hypot(qx, qy) if qx > 0 and qy > 0 else min(px, py, BANNER_W - px, BANNER_H - py)
        cover = coverage(inside)
        if cover <= 0:
            return (0, 0, 0, 0)
        colour = base
        # A darker lower band and a light diagonal stripe pattern.
        if py > BANNER_H * 0.72:
            colour = deep
        elif int((px + py) / 28) % 2 == 0 and py < BANNER_H * 0.72:
            colour = blend(base, light, 0.18)
        # Three dots on the band.
        for i in range(3):
            if math.hypot(px - (BANNER_W / 2 + (i - 1) * 44), py - BANNER_H * 0.86) < 9:
                colour = light
        if inside < 8:
            colour = deep
        return blend((0, 0, 0, 0), colour, cover)

    return pngfile.encode(BANNER_W, BANNER_H, pixel)


READY = 56
FRAME_W, FRAME_H = 560, 60


def ready_icon():
    """A green disc with a white tick: an unlocked portrait waits to be seen."""
    c = READY / 2
    green, rim = (63, 181, 107, 255), (34, 120, 70, 255)

    def segment_distance(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = math.hypot(px - c, py - c)
        cover = coverage(c - 1 - d)
        if cover <= 0:
            return (0, 0, 0, 0)
        colour = rim if d > c - 5 else green
        tick = min(segment_distance(px, py, 15, 29, 24, 38), segment_distance(px, py, 24, 38, 41, 19))
        colour = blend(colour, WHITE, coverage(3.5 - tick))
        return blend((0, 0, 0, 0), colour, cover)

    return pngfile.encode(READY, READY, pixel)


def bar_frame():
    """A pill outline laid over a bar's fill: a dark rim and a light inner edge."""
    r = FRAME_H / 2
    dark, light = (42, 31, 92, 255), (255, 255, 255, 140)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        qx = min(max(px, r), FRAME_W - r)
        inside = r - math.hypot(px - qx, py - r)
        cover = coverage(inside)
        if cover <= 0 or inside > 7:
            return (0, 0, 0, 0)
        colour = dark if inside < 4.5 else light
        return blend((0, 0, 0, 0), colour, cover)

    return pngfile.encode(FRAME_W, FRAME_H, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    with open(os.path.join(root, "data", "PortraitCollectionEcon.json")) as f:
        asset = json.load(f)
    out = os.path.join(root, "UI", "Portraits")
    os.makedirs(out, exist_ok=True)
    for collection in asset["MyCollections"]:
        name = collection["collectionName"]
        for index, portrait_name in enumerate(collection["progressPortraits"]):
            for silhouette in (False, True):
                suffix = "_silhouette" if silhouette else ""
                with open(os.path.join(out, portrait_name + suffix + ".png"), "wb") as f:
                    f.write(portrait(name, index, silhouette))
        with open(os.path.join(out, os.path.basename(collection["banner"]) + ".png"), "wb") as f:
            f.write(banner(name))
    with open(os.path.join(out, "portrait_ready.png"), "wb") as f:
        f.write(ready_icon())
    with open(os.path.join(out, "portrait_bar_frame.png"), "wb") as f:
        f.write(bar_frame())


if __name__ == "__main__":
    main()
