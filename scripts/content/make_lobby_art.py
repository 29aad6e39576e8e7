#!/usr/bin/env python3
"""Draws the trivia lobby's pictures into content/game/Zorbalee/UI/Lobby/.

- crown.png: a gold crown with three points and jewels, the mark of a quiz
  won without a wrong answer.
- qotd_icon.png: a white question mark, the icon of the question-of-the-day
  button; 96 pixels, the size the button shows it at, white on clear so the
  button's locked grey applies to it.
- bell_icon.png: a white bell, the icon of the notification button (64 pixels,
  its shown size); bell.png: the same bell in gold at 200 pixels, the picture
  of the notification popup.
- vip_ticket.png: a gold ticket with notched ends and a dotted inner border,
  the golden ticket's lobby entry (150 x 104, its shown size); the button
  writes its caption over the middle.
- EventBar/<event type>.png: the eleven icons of the lobby's live-event bar:
  a coloured disc with a white sign, the trivia events' signs as on their
  category buttons; ProgressiveIapSale is a white gem on clear, which the bar
  tints. 128 pixels, the bar's own-size icons; CrazyCategories 160 and
  ProgressiveIapSale 176, the largest sizes the bar shows those two at.

Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_lobby_art.py [content root]
"""
import math
import os
import sys

import pngfile
from make_event_art import EVENT_ICONS, thick_line
from make_lobby_row_icons import circle, polygon, rect, ring, star
from shapes import inside_polygon

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges

GOLD = (247, 190, 46)
GOLD_DARK = (214, 146, 24)
JEWEL = (226, 72, 92)


# The crown's outline in a 0..1 square, y down.
CROWN = [(0.12, 0.80), (0.08, 0.30), (0.32, 0.52), (0.50, 0.18), (0.68, 0.52), (0.92, 0.30), (0.88, 0.80)]
BAND = (0.12, 0.70, 0.88, 0.84)
TIPS = [(0.08, 0.26, 0.065), (0.50, 0.14, 0.075), (0.92, 0.26, 0.065)]
JEWELS = [(0.30, 0.77, 0.045), (0.50, 0.77, 0.05), (0.70, 0.77, 0.045)]


def colour_at(u, v):
    for cx, cy, r in JEWELS:
        if (u - cx) ** 2 + (v - cy) ** 2 <= r * r:
            return JEWEL
    if BAND[0] <= u <= BAND[2] and BAND[1] <= v <= BAND[3]:
        return GOLD_DARK
    for cx, cy, r in TIPS:
        if (u - cx) ** 2 + (v - cy) ** 2 <= r * r:
            return GOLD
    if inside_polygon(u, v, CROWN):
        return GOLD
    return None


def crown_pixel(x, y):
    total = [0, 0, 0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = (x + (sx + 0.5) / SAMPLES) / SIZE
            v = (y + (sy + 0.5) / SAMPLES) / SIZE
            c = colour_at(u, v)
            if c is None:
                continue
            covered += 1
            for k in range(3):
                total[k] += c[k]
    if covered == 0:
        return (0, 0, 0, 0)
    alpha = round(255 * covered / (SAMPLES * SAMPLES))
    return (total[0] // covered, total[1] // covered, total[2] // covered, alpha)


# The question mark in a 0..1 square, y down: a hook (part of a ring) ending
# in a short stem, and the dot.
QMARK_SIZE = 96
HOOK = (0.50, 0.34, 0.25, 0.13)  # centre x, centre y, outer and inner radius
STEM = (0.43, 0.50, 0.57, 0.68)
DOT = (0.50, 0.83, 0.085)


def in_question_mark(u, v):
    cx, cy, r_out, r_in = HOOK
    d2 = (u - cx) ** 2 + (v - cy) ** 2
    if r_in * r_in <= d2 <= r_out * r_out:
        # The ring is open on its lower left, where the stem leaves it.
        angle = math.degrees(math.atan2(v - cy, u - cx))
        if not (90 <= angle <= 200):
            return True
    if STEM[0] <= u <= STEM[2] and STEM[1] <= v <= STEM[3]:
        return True
    # The join from the ring's lower end down to the stem.
    if STEM[0] <= u <= STEM[2] + 0.07 and cy + r_in - 0.02 <= v <= STEM[1] + 0.01:
        return u <= STEM[2] + 0.07 - (v - (cy + r_in - 0.02)) * 0.8
    dx, dy, dr = DOT
    return (u - dx) ** 2 + (v - dy) ** 2 <= dr * dr


def question_mark_pixel(x, y):
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = (x + (sx + 0.5) / SAMPLES) / QMARK_SIZE
            v = (y + (sy + 0.5) / SAMPLES) / QMARK_SIZE
            if in_question_mark(u, v):
                covered += 1
    return (255, 255, 255, round(255 * covered / (SAMPLES * SAMPLES)))


# The bell in a 0..1 square, y down: a dome over a flared skirt, the lip, and
# the clapper below it.
BELL_SKIRT = [(0.30, 0.42), (0.70, 0.42), (0.74, 0.62), (0.86, 0.74), (0.14, 0.74), (0.26, 0.62)]
BELL_DOME = (0.50, 0.42, 0.20)
BELL_LIP = (0.10, 0.72, 0.90, 0.80)
BELL_CLAPPER = (0.50, 0.85, 0.07)
BELL_KNOB = (0.50, 0.19, 0.05)


def in_bell(u, v):
    cx, cy, r = BELL_DOME
    if v <= cy and (u - cx) ** 2 + (v - cy) ** 2 <= r * r:
        return True
    if inside_polygon(u, v, BELL_SKIRT):
        return True
    if BELL_LIP[0] <= u <= BELL_LIP[2] and BELL_LIP[1] <= v <= BELL_LIP[3]:
        return True
    for bx, by, br in (BELL_CLAPPER, BELL_KNOB):
        if (u - bx) ** 2 + (v - by) ** 2 <= br * br:
            return True
    return False


def bell_pixel(size, ink, shade=None):
    def pixel(x, y):
        covered = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / size
                v = (y + (sy + 0.5) / SAMPLES) / size
                if in_bell(u, v):
                    covered += 1
        colour = ink
        # A darker right side gives the gold bell some body.
        if shade and x / size > 0.56:
            colour = shade
        return colour + (round(255 * covered / (SAMPLES * SAMPLES)),)
    return pixel


TICKET_W, TICKET_H = 150, 104
TICKET_RADIUS = 14
TICKET_NOTCH = 15
TICKET_BORDER = 9  # the inner border's inset
GOLD_LIGHT = (255, 220, 110)
TICKET_EDGE = (168, 104, 10)


def in_ticket(x, y):
    """The ticket's outline: a rounded rectangle with a half-round notch in
    the middle of each short end."""
    r = TICKET_RADIUS
    if not (0 <= x <= TICKET_W and 0 <= y <= TICKET_H):
        return False
    # Rounded corners.
    for cx, cy in ((r, r), (TICKET_W - r, r), (r, TICKET_H - r), (TICKET_W - r, TICKET_H - r)):
        if abs(x - cx) <= r and abs(y - cy) <= r:
            inside_corner_box = (x < r or x > TICKET_W - r) and (y < r or y > TICKET_H - r)
            if inside_corner_box and (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                return False
    mid = TICKET_H / 2
    for nx in (0, TICKET_W):
        if (x - nx) ** 2 + (y - mid) ** 2 < TICKET_NOTCH ** 2:
            return False
    return True


def ticket_colour(x, y):
    """Gold from a light top to a deeper bottom, a darker rim along the
    outline and a dotted line inset from it."""
    t = y / TICKET_H
    base = tuple(round(GOLD_LIGHT[k] * (1 - t) + GOLD_DARK[k] * t) for k in range(3))
    # The rim: points close to the outside.
    rim = 3
    for dx, dy in ((rim, 0), (-rim, 0), (0, rim), (0, -rim)):
        if not in_ticket(x + dx, y + dy):
            return TICKET_EDGE
    # The dotted border, inset from the straight edges and around the notches.
    b = TICKET_BORDER
    mid = TICKET_H / 2
    on_line = False
    if b <= x <= TICKET_W - b and (abs(y - b) < 1.2 or abs(y - (TICKET_H - b)) < 1.2):
        on_line = int(x // 6) % 2 == 0
    elif b <= y <= TICKET_H - b and (abs(x - b) < 1.2 or abs(x - (TICKET_W - b)) < 1.2):
        near_notch = abs(y - mid) < TICKET_NOTCH + b
        on_line = not near_notch and int(y // 6) % 2 == 0
    if on_line:
        return TICKET_EDGE
    return base


def ticket_pixel(x, y):
    total = [0, 0, 0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            if not in_ticket(px, py):
                continue
            c = ticket_colour(px, py)
            covered += 1
            for k in range(3):
                total[k] += c[k]
    if covered == 0:
        return (0, 0, 0, 0)
    alpha = round(255 * covered / (SAMPLES * SAMPLES))
    return (total[0] // covered, total[1] // covered, total[2] // covered, alpha)


# The bar's icons of the events without a category-button icon.
BAR_ICONS = dict(EVENT_ICONS)
BAR_ICONS.update({
    # A flash sale: a lightning bolt.
    "FlashSale": ((0xE5, 0x39, 0x35), [
        ("+", polygon([(0.56, 0.18), (0.30, 0.56), (0.48, 0.56), (0.42, 0.84), (0.70, 0.44), (0.52, 0.44)])),
    ]),
    # The leaderboard: a podium of three steps.
    "Leaderboard": ((0x1F, 0x9E, 0xB8), [
        ("+", rect(0.40, 0.34, 0.60, 0.74, 0.02)),
        ("+", rect(0.20, 0.48, 0.40, 0.74, 0.02)),
        ("+", rect(0.60, 0.56, 0.80, 0.74, 0.02)),
        ("+", star(0.50, 0.22, 0.09, 0.04)),
    ]),
    # The piggy bank: a round body, an ear, legs and a coin slot.
    "PiggyBank": ((0xE8, 0x6A, 0x9A), [
        ("+", circle(0.50, 0.54, 0.22)),
        ("+", polygon([(0.36, 0.36), (0.40, 0.24), (0.48, 0.34)])),
        ("+", rect(0.34, 0.68, 0.42, 0.80)),
        ("+", rect(0.58, 0.68, 0.66, 0.80)),
        ("+", circle(0.74, 0.52, 0.06)),
        ("-", rect(0.44, 0.38, 0.58, 0.42, 0.01)),
    ]),
    # Free Friday: a wrapped gift.
    "FreeFriday": ((0x3F, 0xB5, 0x6B), [
        ("+", rect(0.26, 0.44, 0.74, 0.78, 0.03)),
        ("+", rect(0.22, 0.34, 0.78, 0.44, 0.02)),
        ("-", rect(0.46, 0.34, 0.54, 0.78)),
        ("+", ring(0.42, 0.28, 0.07, 0.035)),
        ("+", ring(0.58, 0.28, 0.07, 0.035)),
    ]),
})

BAR_ICON_SIZE = 128
BAR_ICON_SIZES = {"CrazyCategories": 160}


def sign_pixel(size, colour, sign):
    """A `colour` disc with a light rim and a white sign; without a colour the
    sign alone, white on clear."""
    def pixel(x, y):
        acc = [0, 0, 0, 0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / size
                v = (y + (sy + 0.5) / SAMPLES) / size
                c = None
                if colour is not None:
                    if circle(0.5, 0.5, 0.48)(u, v):
                        c = (255, 255, 255)
                    if circle(0.5, 0.5, 0.44)(u, v):
                        c = colour
                hit = False
                for mode, shape in sign:
                    if shape(u, v):
                        hit = mode == "+"
                if hit and (c is not None or colour is None):
                    c = (255, 255, 255)
                if c is not None:
                    acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
        if acc[3] == 0:
            return (0, 0, 0, 0)
        n = SAMPLES * SAMPLES
        return (acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], round(255 * acc[3] / n))
    return pixel


# The progressive sale's gem, white so the bar's colour shows.
GEM = [
    ("+", polygon([(0.22, 0.38), (0.36, 0.20), (0.64, 0.20), (0.78, 0.38), (0.50, 0.82)])),
    ("-", thick_line(0.22, 0.40, 0.78, 0.40, 0.03)),
    ("-", thick_line(0.50, 0.78, 0.36, 0.40, 0.025)),
    ("-", thick_line(0.50, 0.78, 0.64, 0.40, 0.025)),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "Lobby")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "crown.png"), "wb") as f:
        f.write(pngfile.encode(SIZE, SIZE, crown_pixel))
    with open(os.path.join(folder, "qotd_icon.png"), "wb") as f:
        f.write(pngfile.encode(QMARK_SIZE, QMARK_SIZE, question_mark_pixel))
    with open(os.path.join(folder, "bell_icon.png"), "wb") as f:
        f.write(pngfile.encode(64, 64, bell_pixel(64, (255, 255, 255))))
    with open(os.path.join(folder, "bell.png"), "wb") as f:
        f.write(pngfile.encode(200, 200, bell_pixel(200, GOLD, GOLD_DARK)))
    with open(os.path.join(folder, "vip_ticket.png"), "wb") as f:
        f.write(pngfile.encode(TICKET_W, TICKET_H, ticket_pixel))
    bar = os.path.join(folder, "EventBar")
    os.makedirs(bar, exist_ok=True)
    for name, (colour, sign) in BAR_ICONS.items():
        size = BAR_ICON_SIZES.get(name, BAR_ICON_SIZE)
        with open(os.path.join(bar, name + ".png"), "wb") as f:
            f.write(pngfile.encode(size, size, sign_pixel(size, colour, sign)))
    with open(os.path.join(bar, "ProgressiveIapSale.png"), "wb") as f:
        f.write(pngfile.encode(176, 176, sign_pixel(176, None, GEM)))


if __name__ == "__main__":
    main()
