#!/usr/bin/env python3
"""Draws the religious edition's live-event icon into
content/game/Halvesta/UI/Events/, in colour, at the 128 px the event buttons
and the event's window show it:

- WeekendWorship.png: a sunrise over an open book, on a warm disc with a light
  rim.

Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_halvesta_event_art.py [content root]
"""
import os
import sys

import pngfile
from make_event_art import colour_pixel_for, rays, thick_line
from make_lobby_row_icons import SIZE, circle, polygon, rect

RIM = (0xFF, 0xF1, 0xD6)
SKY = (0xE0, 0x89, 0x2B)
SUN = (0xFF, 0xD8, 0x4A)
RAY = (0xFF, 0xE9, 0x9A)
PAGE = (0xFF, 0xFF, 0xFF)
PAGE_SHADE = (0xF1, 0xE4, 0xC9)
SPINE = (0x8A, 0x5A, 0x1C)
LINE = (0xD8, 0xC3, 0x9A)


def inside_disc(shape):
    disc = circle(0.5, 0.5, 0.44)
    return lambda u, v: disc(u, v) and shape(u, v)


def weekend_worship():
    horizon = 0.60
    above = lambda u, v: v <= horizon
    sun_rays = rays(0.50, horizon, 0.20, 0.36, 9, 0.045)
    return [
        (RIM, circle(0.5, 0.5, 0.48)),
        (SKY, circle(0.5, 0.5, 0.44)),
        # The rays and the half sun rise from behind the book's top edge.
        (RAY, inside_disc(lambda u, v: above(u, v) and sun_rays(u, v))),
        (SUN, lambda u, v: above(u, v) and circle(0.50, horizon, 0.16)(u, v)),
        # The open book: two pages meeting at the spine, slightly raised at the outer corners.
        (PAGE_SHADE, polygon([(0.16, 0.58), (0.50, 0.64), (0.84, 0.58), (0.84, 0.80), (0.50, 0.86),
                              (0.16, 0.80)])),
        (PAGE, polygon([(0.18, 0.56), (0.49, 0.62), (0.49, 0.82), (0.18, 0.76)])),
        (PAGE, polygon([(0.51, 0.62), (0.82, 0.56), (0.82, 0.76), (0.51, 0.82)])),
        (LINE, thick_line(0.23, 0.63, 0.44, 0.67, 0.018)),
        (LINE, thick_line(0.23, 0.69, 0.44, 0.73, 0.018)),
        (LINE, thick_line(0.56, 0.67, 0.77, 0.63, 0.018)),
        (LINE, thick_line(0.56, 0.73, 0.77, 0.69, 0.018)),
        (SPINE, rect(0.49, 0.61, 0.51, 0.85)),
    ]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Halvesta", "UI", "Events")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "WeekendWorship.png"), "wb") as f:
        f.write(pngfile.encode(SIZE, SIZE, colour_pixel_for(weekend_worship(), SIZE)))


if __name__ == "__main__":
    main()
