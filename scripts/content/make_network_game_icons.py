#!/usr/bin/env python3
"""Draws the icons of the maker's other games, as the cross-promotion lists
them, into content/data/umbrella/precached/networkgameicon<asset>.png (the
pictures shipped with the app) and backend/content/network_games/<asset>.png
(what the content server hands out for the game-of-the-day download).

One icon per title (its asset is the title in lower case, with ".png"): a rounded
square in the title's colour with a white emblem of its own, 192 x 192, the
size the more-games rows show them at. Standard library only; the output is
the same on every run.
Usage: scripts/content/make_network_game_icons.py [content root] [back-end content root]
"""
import math
import os
import sys

import pngfile
from make_lobby_row_icons import circle, polygon, rect, ring, star

SIZE = 192
SAMPLES = 3  # per axis, for smooth edges


def diamond(cx, cy, r):
    return polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])


def bubble(cx, cy, r):
    body = circle(cx, cy, r)
    tail = polygon([(cx - r * 0.55, cy + r * 0.55), (cx - r * 0.95, cy + r * 1.05), (cx - r * 0.05, cy + r * 0.8)])
    return lambda u, v: body(u, v) or tail(u, v)


def book(cx, cy, w, h):
    left = rect(cx - w, cy - h, cx - 0.06, cy + h, 0.04)
    right = rect(cx + 0.06, cy - h, cx + w, cy + h, 0.04)
    return lambda u, v: left(u, v) or right(u, v)


def trophy(cx, cy):
    top = cy - 0.28
    cup = lambda u, v: top <= v <= cy + 0.04 and (u - cx) ** 2 + ((v - top) * 0.82) ** 2 <= 0.25 ** 2
    handles = lambda u, v: v <= cy - 0.02 and (ring(cx - 0.24, top + 0.1, 0.1, 0.05)(u, v)
                                               or ring(cx + 0.24, top + 0.1, 0.1, 0.05)(u, v))
    stem = rect(cx - 0.05, cy + 0.02, cx + 0.05, cy + 0.22)
    base = rect(cx - 0.2, cy + 0.2, cx + 0.2, cy + 0.3, 0.03)
    return lambda u, v: cup(u, v) or handles(u, v) or stem(u, v) or base(u, v)


# name: (top colour, bottom colour, emblem layers: (+ fills, - cuts))
TITLES = {
    "zorbalee": ((255, 170, 40), (236, 96, 24), [("+", circle(0.5, 0.5, 0.3)), ("-", circle(0.5, 0.5, 0.2)),
                                                   ("+", star(0.5, 0.5, 0.17, 0.075))]),
    "ombrisa": ((120, 92, 230), (70, 46, 170), [("+", bubble(0.52, 0.46, 0.28)),
                                                ("-", rect(0.36, 0.4, 0.68, 0.45, 0.02)),
                                                ("-", rect(0.36, 0.5, 0.6, 0.55, 0.02))]),
    "corvane": ((64, 200, 160), (20, 130, 120), [("+", diamond(0.5, 0.5, 0.3)), ("-", diamond(0.5, 0.5, 0.17))]),
    "wendmark": ((80, 170, 255), (30, 96, 210), [("+", trophy(0.5, 0.5))]),
    "halvesta": ((250, 110, 130), (200, 50, 90), [("+", book(0.5, 0.5, 0.3, 0.22))]),
    "brockvale": ((120, 210, 70), (50, 150, 40), [("+", ring(0.5, 0.5, 0.3, 0.2)), ("+", circle(0.5, 0.5, 0.1))]),
}

PANEL = rect(0.03, 0.03, 0.97, 0.97, 0.2)


def pixel_for(top, bottom, layers):
    def coverage(test, x, y):
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / SIZE
                v = (y + (sy + 0.5) / SAMPLES) / SIZE
                hits += test(u, v)
        return hits / (SAMPLES * SAMPLES)

    def emblem(u, v):
        on = False
        for op, shape in layers:
            if shape(u, v):
                on = op == "+"
        return on

    def pixel(x, y):
        panel = coverage(PANEL, x, y)
        if panel == 0:
            return (0, 0, 0, 0)
        t = y / (SIZE - 1)
        base = [round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)]
        white = coverage(emblem, x, y)
        colour = [round(c + (255 - c) * white) for c in base]
        return (colour[0], colour[1], colour[2], round(255 * panel))

    return pixel


def main():
    here = os.path.dirname(__file__)
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    served = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "backend", "content")
    shipped = os.path.join(root, "data", "umbrella", "precached")
    downloads = os.path.join(served, "network_games")
    os.makedirs(shipped, exist_ok=True)
    os.makedirs(downloads, exist_ok=True)
    for name, (top, bottom, layers) in TITLES.items():
        png = pngfile.encode(SIZE, SIZE, pixel_for(top, bottom, layers))
        for path in (os.path.join(shipped, "networkgameicon" + name + ".png"),
                     os.path.join(downloads, name + ".png")):
            with open(path, "wb") as f:
                f.write(png)
            print(path)


if __name__ == "__main__":
    main()
