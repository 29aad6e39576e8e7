#!/usr/bin/env python3
"""Draws the white icons of the live-event buttons and of the side menu's
feature items into content/UI/Lobby/, next to the lobby's button icons.

- event_wild_weekend.png: a sun with rays over a "W" wave.
- event_piggy_bank.png: a round piggy bank with a coin slot.
- event_leaderboard.png: a ribbon medal.
- event_sale.png: a price tag with a hole.
- menu_leagues.png: a shield with a star.
- menu_ad_control.png: a screen with a play triangle and a slash.
- menu_more_games.png: a game pad.
- reward_wheel.png, reward_slots.png (300 x 300, in colour): the bonus wheel
  and the slot machine the wild weekend's window shows for those rewards.
- event_quiz_show.png: a stage microphone on its stand.

White on clear, so the buttons' colours and the locked grey apply to them.

Into content/game/Zorbalee/UI/Events/, in colour (the category buttons and
the trivia events' windows show them as they are):
- one icon per trivia event, named by the event type: a coloured disc with a
  white sign (coins on a die, a crown, a question mark, a swirl, a star, a map
  pin);
- token.png (the token event's coin with a crown, 256 px), gift.png (a wrapped box)
  and done.png (a green disc with a tick).

Into content/game/Corvane/UI/Events/, in colour, the guess-the-answers title's
event buttons' icons: the big quiz, the piggy bank and the growing sale.

Into content/game/Zorbalee/UI/Primer/, in colour, for the rewarded-video
primer at the sizes its lobby button and window show them:
- primer_gift.png (140 px): the lobby button's wrapped gift with a play sign.
- card_gems_small.png, card_coins.png, card_gems_big.png (180 px): the first,
  second and fourth reward cards' pictures (a few gems, a coin stack, a pile of gems).
- RewardVideoPrimer_Portrait.png (320 px): the portrait the third card grants,
  a smiling face in a round frame; the file's name is the portrait's name.
Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_event_art.py [content root]
"""
import math
import os
import sys

import pngfile
from make_lobby_row_icons import SAMPLES, SIZE, circle, pixel_for, polygon, rect, ring, star


def thick_line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def hit(u, v):
        t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (u - px) ** 2 + (v - py) ** 2 <= (width / 2) ** 2
    return hit


def rays(cx, cy, r_in, r_out, count, width):
    parts = []
    for k in range(count):
        a = 2 * math.pi * k / count
        parts.append(thick_line(cx + r_in * math.cos(a), cy + r_in * math.sin(a),
                                cx + r_out * math.cos(a), cy + r_out * math.sin(a), width))
    return lambda u, v: any(p(u, v) for p in parts)


ICONS = {
    "event_wild_weekend": [
        ("+", circle(0.50, 0.40, 0.17)),
        ("+", rays(0.50, 0.40, 0.22, 0.34, 10, 0.06)),
        ("-", rect(0.0, 0.62, 1.0, 1.0)),
        ("+", thick_line(0.12, 0.70, 0.28, 0.88, 0.08)),
        ("+", thick_line(0.28, 0.88, 0.50, 0.70, 0.08)),
        ("+", thick_line(0.50, 0.70, 0.72, 0.88, 0.08)),
        ("+", thick_line(0.72, 0.88, 0.88, 0.70, 0.08)),
    ],
    "event_piggy_bank": [
        ("+", circle(0.50, 0.54, 0.30)),
        ("+", circle(0.84, 0.52, 0.10)),
        ("+", polygon([(0.26, 0.34), (0.30, 0.14), (0.44, 0.28)])),
        ("+", rect(0.28, 0.74, 0.38, 0.90, 0.03)),
        ("+", rect(0.60, 0.74, 0.70, 0.90, 0.03)),
        ("-", rect(0.40, 0.30, 0.60, 0.35, 0.02)),
        ("-", circle(0.36, 0.48, 0.035)),
    ],
    "event_leaderboard": [
        ("+", polygon([(0.28, 0.08), (0.42, 0.08), (0.56, 0.44), (0.44, 0.48)])),
        ("+", polygon([(0.72, 0.08), (0.58, 0.08), (0.44, 0.44), (0.56, 0.48)])),
        ("+", circle(0.50, 0.66, 0.24)),
        ("-", star(0.50, 0.67, 0.15, 0.065)),
    ],
    "event_sale": [
        ("+", polygon([(0.14, 0.14), (0.52, 0.14), (0.88, 0.50), (0.52, 0.86), (0.14, 0.50)])),
        ("-", circle(0.30, 0.30, 0.06)),
        ("-", thick_line(0.40, 0.62, 0.64, 0.38, 0.05)),
        ("-", circle(0.44, 0.42, 0.04)),
        ("-", circle(0.62, 0.58, 0.04)),
    ],
    "menu_leagues": [
        ("+", polygon([(0.18, 0.14), (0.82, 0.14), (0.82, 0.50), (0.50, 0.90), (0.18, 0.50)])),
        ("-", star(0.50, 0.44, 0.20, 0.085)),
    ],
    "menu_ad_control": [
        ("+", rect(0.10, 0.20, 0.90, 0.74, 0.07)),
        ("-", rect(0.17, 0.27, 0.83, 0.67, 0.03)),
        ("+", polygon([(0.42, 0.34), (0.42, 0.60), (0.62, 0.47)])),
        ("+", rect(0.36, 0.78, 0.64, 0.86, 0.03)),
        ("-", thick_line(0.14, 0.10, 0.88, 0.90, 0.13)),
        ("+", thick_line(0.16, 0.12, 0.86, 0.88, 0.06)),
    ],
    "menu_more_games": [
        ("+", rect(0.08, 0.30, 0.92, 0.74, 0.20)),
        ("-", rect(0.20, 0.47, 0.38, 0.55)),
        ("-", rect(0.25, 0.42, 0.33, 0.60)),
        ("-", circle(0.66, 0.46, 0.05)),
        ("-", circle(0.76, 0.58, 0.05)),
    ],
    "event_quiz_show": [
        ("+", ring(0.50, 0.42, 0.26, 0.20)),
        ("-", rect(0.0, 0.0, 1.0, 0.42)),
        ("-", rect(0.30, 0.42, 0.70, 0.60, 0.10)),
        ("+", rect(0.36, 0.06, 0.64, 0.56, 0.14)),
        ("-", rect(0.40, 0.24, 0.60, 0.27)),
        ("-", rect(0.40, 0.33, 0.60, 0.36)),
        ("+", rect(0.47, 0.66, 0.53, 0.84)),
        ("+", rect(0.30, 0.84, 0.70, 0.92, 0.04)),
    ],
}


def wedge(cx, cy, r, a0, a1):
    def hit(u, v):
        du, dv = u - cx, v - cy
        if du * du + dv * dv > r * r:
            return False
        a = math.atan2(dv, du) % (2 * math.pi)
        return a0 <= a < a1
    return hit


def wheel_layers():
    colours = [(242, 140, 40), (232, 102, 154), (47, 143, 214), (47, 168, 102)]
    layers = [((60, 40, 110), circle(0.5, 0.52, 0.44))]
    for k in range(8):
        a0 = 2 * math.pi * k / 8
        layers.append((colours[k % 4], wedge(0.5, 0.52, 0.40, a0, a0 + 2 * math.pi / 8)))
    layers.append(((255, 255, 255), circle(0.5, 0.52, 0.09)))
    layers.append(((255, 200, 61), polygon([(0.42, 0.02), (0.58, 0.02), (0.5, 0.16)])))
    return layers


def slots_layers():
    return [
        ((200, 60, 60), rect(0.10, 0.18, 0.90, 0.92, 0.08)),
        ((255, 200, 61), rect(0.10, 0.06, 0.90, 0.22, 0.06)),
        ((255, 255, 255), rect(0.16, 0.32, 0.36, 0.68, 0.03)),
        ((255, 255, 255), rect(0.40, 0.32, 0.60, 0.68, 0.03)),
        ((255, 255, 255), rect(0.64, 0.32, 0.84, 0.68, 0.03)),
        ((242, 140, 40), star(0.26, 0.50, 0.08, 0.035)),
        ((242, 140, 40), star(0.50, 0.50, 0.08, 0.035)),
        ((242, 140, 40), star(0.74, 0.50, 0.08, 0.035)),
        ((255, 200, 61), rect(0.30, 0.76, 0.70, 0.84, 0.03)),
        ((90, 90, 90), rect(0.91, 0.30, 0.96, 0.60, 0.02)),
        ((255, 200, 61), circle(0.935, 0.28, 0.04)),
    ]


def colour_pixel_for(layers, size):
    """Layers of (colour, shape): the last shape that covers a point paints it."""
    def pixel(x, y):
        r = g = b = a = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / size
                v = (y + (sy + 0.5) / SAMPLES) / size
                hit = None
                for colour, shape in layers:
                    if shape(u, v):
                        hit = colour
                if hit:
                    r += hit[0]; g += hit[1]; b += hit[2]; a += 1
        if a == 0:
            return (0, 0, 0, 0)
        return (round(r / a), round(g / a), round(b / a), round(255 * a / (SAMPLES * SAMPLES)))
    return pixel


COLOUR_ART = {"reward_wheel": wheel_layers, "reward_slots": slots_layers}
PICTURE_SIZE = 300


def disc_icon(colour, sign):
    """A `colour` disc with a thin light rim and a white sign."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0, 0.0]
        n = SAMPLES * SAMPLES
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / SIZE
                v = (y + (sy + 0.5) / SAMPLES) / SIZE
                c = None
                if circle(0.5, 0.5, 0.48)(u, v):
                    c = (255, 255, 255)
                if circle(0.5, 0.5, 0.44)(u, v):
                    c = colour
                hit = False
                for mode, shape in sign:
                    if shape(u, v):
                        hit = mode == "+"
                if hit and c is not None:
                    c = (255, 255, 255)
                if c is not None:
                    acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
        if acc[3] == 0:
            return (0, 0, 0, 0)
        return (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(255 * acc[3] / n))
    return pixel


def question_mark():
    return [
        ("+", ring(0.50, 0.36, 0.17, 0.08)),
        ("-", rect(0.20, 0.36, 0.50, 0.60)),
        ("+", thick_line(0.55, 0.50, 0.50, 0.62, 0.09)),
        ("+", circle(0.50, 0.77, 0.055)),
    ]


EVENT_ICONS = {
    # The bet: a stack of coins with an arrow up.
    "YouBetcha": ((0xD9, 0x73, 0x1F), [
        ("+", rect(0.26, 0.62, 0.62, 0.72, 0.04)),
        ("+", rect(0.26, 0.50, 0.62, 0.60, 0.04)),
        ("+", rect(0.26, 0.38, 0.62, 0.48, 0.04)),
        ("+", polygon([(0.66, 0.46), (0.80, 0.28), (0.94, 0.46)])),
        ("+", rect(0.76, 0.44, 0.84, 0.72)),
    ]),
    # The tokens: a crown.
    "TriviaMasters": ((0x5B, 0x46, 0xC8), [
        ("+", polygon([(0.22, 0.68), (0.22, 0.32), (0.38, 0.50), (0.50, 0.26), (0.62, 0.50), (0.78, 0.32),
                       (0.78, 0.68)])),
        ("+", rect(0.22, 0.70, 0.78, 0.78, 0.02)),
    ]),
    "BigQuiz": ((0x2F, 0x8F, 0xD6), question_mark()),
    # Mixed-up categories: two crossing arrows.
    "CrazyCategories": ((0xC8, 0x47, 0x7F), [
        ("+", thick_line(0.24, 0.30, 0.70, 0.70, 0.08)),
        ("+", thick_line(0.24, 0.70, 0.70, 0.30, 0.08)),
        ("+", polygon([(0.64, 0.22), (0.80, 0.22), (0.80, 0.38)])),
        ("+", polygon([(0.64, 0.78), (0.80, 0.78), (0.80, 0.62)])),
    ]),
    "StarChampionship": ((0xE0, 0x9A, 0x12), [("+", star(0.50, 0.52, 0.32, 0.14))]),
    # The pursuit: a map pin.
    "TriviaPursuit": ((0x2F, 0xA8, 0x66), [
        ("+", circle(0.50, 0.40, 0.20)),
        ("+", polygon([(0.33, 0.48), (0.67, 0.48), (0.50, 0.82)])),
        ("-", circle(0.50, 0.40, 0.08)),
    ]),
}

# The guess-the-answers title's event icons (content/game/Corvane/UI/Events/),
# named by event type, on the same discs.
CORVANE_EVENT_ICONS = {
    "BigQuiz": ((0x2F, 0x8F, 0xD6), question_mark()),
    # The piggy bank: a round body with an ear, a snout and a coin slot.
    "PiggyBank": ((0xE0, 0x5A, 0x8C), [
        ("+", circle(0.48, 0.54, 0.24)),
        ("+", polygon([(0.34, 0.38), (0.40, 0.22), (0.48, 0.34)])),
        ("+", rect(0.68, 0.48, 0.80, 0.62, 0.03)),
        ("+", rect(0.34, 0.72, 0.42, 0.82)),
        ("+", rect(0.54, 0.72, 0.62, 0.82)),
        ("-", rect(0.40, 0.38, 0.58, 0.43, 0.02)),
    ]),
    # The sale that grows: three rising steps with an arrow up.
    "ProgressiveIapSale": ((0x2F, 0xA8, 0x66), [
        ("+", rect(0.22, 0.62, 0.36, 0.78)),
        ("+", rect(0.42, 0.50, 0.56, 0.78)),
        ("+", rect(0.62, 0.38, 0.76, 0.78)),
        ("+", polygon([(0.56, 0.30), (0.69, 0.16), (0.82, 0.30)])),
    ]),
}

GOLD = (0xF2, 0xB8, 0x24)
GOLD_DARK = (0xC9, 0x8A, 0x10)
WHITE = (255, 255, 255)

PICTURES = {
    "token": [
        (GOLD_DARK, circle(0.5, 0.5, 0.46)),
        (GOLD, circle(0.5, 0.5, 0.38)),
        (WHITE, polygon([(0.30, 0.62), (0.30, 0.38), (0.40, 0.50), (0.50, 0.32), (0.60, 0.50), (0.70, 0.38),
                         (0.70, 0.62)])),
    ],
    "gift": [
        ((0xE5, 0x39, 0x35), rect(0.14, 0.40, 0.86, 0.88, 0.04)),
        ((0xF0, 0x5A, 0x55), rect(0.10, 0.28, 0.90, 0.42, 0.03)),
        (GOLD, rect(0.44, 0.28, 0.56, 0.88)),
        (GOLD, ring(0.38, 0.22, 0.10, 0.05)),
        (GOLD, ring(0.62, 0.22, 0.10, 0.05)),
    ],
    "done": [
        ((0x2E, 0x9E, 0x5B), circle(0.5, 0.5, 0.46)),
        (WHITE, thick_line(0.28, 0.52, 0.44, 0.68, 0.10)),
        (WHITE, thick_line(0.44, 0.68, 0.74, 0.34, 0.10)),
    ],
}


SKIN = (0xF6, 0xC9, 0x9E)
GEM = (0x3F, 0x9B, 0xF0)
GEM_LIGHT = (0x9F, 0xD6, 0xFF)
GEM_DARK = (0x1F, 0x62, 0xB8)
COIN_EDGE = (0xB3, 0x78, 0x0C)


def gem(cx, cy, s):
    """A cut gem of half-width `s` centred at (cx, cy): crown, facets, table."""
    return [
        (GEM_DARK, polygon([(cx - s, cy - 0.3 * s), (cx - 0.5 * s, cy - 0.8 * s), (cx + 0.5 * s, cy - 0.8 * s),
                            (cx + s, cy - 0.3 * s), (cx, cy + s)])),
        (GEM, polygon([(cx - 0.82 * s, cy - 0.3 * s), (cx - 0.42 * s, cy - 0.66 * s), (cx + 0.42 * s, cy - 0.66 * s),
                       (cx + 0.82 * s, cy - 0.3 * s), (cx, cy + 0.8 * s)])),
        (GEM_LIGHT, polygon([(cx - 0.42 * s, cy - 0.66 * s), (cx + 0.1 * s, cy - 0.66 * s), (cx - 0.2 * s, cy - 0.3 * s),
                             (cx - 0.82 * s, cy - 0.3 * s)])),
        (GEM_LIGHT, polygon([(cx - 0.2 * s, cy - 0.3 * s), (cx + 0.05 * s, cy - 0.3 * s), (cx, cy + 0.6 * s)])),
    ]


def coin(cx, cy, rx, ry):
    return [
        (COIN_EDGE, rect(cx - rx, cy, cx + rx, cy + 0.06)),
        (COIN_EDGE, ellipse(cx, cy + 0.06, rx, ry)),
        (GOLD, ellipse(cx, cy, rx, ry)),
        (GOLD_DARK, ellipse(cx, cy, rx * 0.7, ry * 0.62)),
        (GOLD, ellipse(cx, cy - 0.004, rx * 0.6, ry * 0.5)),
    ]


def ellipse(cx, cy, rx, ry):
    return lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0


def primer_gift():
    return [
        ((0x7B, 0x3F, 0xE4), rect(0.14, 0.42, 0.86, 0.90, 0.05)),
        ((0x95, 0x5C, 0xF2), rect(0.08, 0.28, 0.92, 0.44, 0.04)),
        (GOLD, rect(0.44, 0.28, 0.56, 0.90)),
        (GOLD, ring(0.36, 0.20, 0.11, 0.055)),
        (GOLD, ring(0.64, 0.20, 0.11, 0.055)),
        (WHITE, circle(0.50, 0.66, 0.17)),
        ((0xE5, 0x39, 0x35), polygon([(0.45, 0.57), (0.45, 0.75), (0.60, 0.66)])),
    ]


def card_gems_small():
    return gem(0.34, 0.60, 0.20) + gem(0.66, 0.60, 0.20) + gem(0.50, 0.38, 0.24)


def card_coins():
    layers = []
    for i in range(5):
        layers += coin(0.36, 0.80 - 0.10 * i, 0.22, 0.09)
    for i in range(3):
        layers += coin(0.68, 0.80 - 0.10 * i, 0.22, 0.09)
    return layers


def card_gems_big():
    layers = []
    for cx, cy, s in [(0.22, 0.74, 0.16), (0.50, 0.76, 0.17), (0.78, 0.74, 0.16), (0.36, 0.52, 0.18),
                      (0.64, 0.52, 0.18), (0.50, 0.30, 0.20)]:
        layers += gem(cx, cy, s)
    return layers


def primer_portrait():
    return [
        (GOLD_DARK, circle(0.5, 0.5, 0.49)),
        (GOLD, circle(0.5, 0.5, 0.45)),
        ((0x4D, 0xB6, 0xE8), circle(0.5, 0.5, 0.40)),
        ((0x2B, 0x7F, 0xC2), both_ellipse(0.50, 0.98, 0.36, 0.34)),
        (SKIN, circle(0.50, 0.46, 0.19)),
        ((0x5A, 0x34, 0x1E), polygon([(0.30, 0.44), (0.34, 0.28), (0.50, 0.22), (0.66, 0.28), (0.70, 0.44),
                                      (0.62, 0.34), (0.40, 0.34)])),
        ((0x2A, 0x1F, 0x5C), circle(0.43, 0.46, 0.025)),
        ((0x2A, 0x1F, 0x5C), circle(0.57, 0.46, 0.025)),
        ((0xC0, 0x3A, 0x3A), smile(0.50, 0.52, 0.08)),
        (WHITE, star(0.80, 0.22, 0.09, 0.04)),
    ]


def both_ellipse(cx, cy, rx, ry):
    inner = circle(0.5, 0.5, 0.40)
    shape = ellipse(cx, cy, rx, ry)
    return lambda u, v: shape(u, v) and inner(u, v)


def smile(cx, cy, r):
    outer = circle(cx, cy, r)
    inner = circle(cx, cy - 0.025, r)
    return lambda u, v: outer(u, v) and not inner(u, v) and v > cy


PRIMER = {
    "primer_gift": (140, primer_gift),
    "card_gems_small": (180, card_gems_small),
    "card_coins": (180, card_coins),
    "card_gems_big": (180, card_gems_big),
    # Shown at 180 on its card and at 320 in the new-portrait flyout.
    "RewardVideoPrimer_Portrait": (320, primer_portrait),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "UI", "Lobby")
    os.makedirs(folder, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, pixel_for(layers)))
    for name, layers in COLOUR_ART.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(PICTURE_SIZE, PICTURE_SIZE, colour_pixel_for(layers(), PICTURE_SIZE)))
    events = os.path.join(root, "game", "Zorbalee", "UI", "Events")
    os.makedirs(events, exist_ok=True)
    for name, (colour, sign) in EVENT_ICONS.items():
        with open(os.path.join(events, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, disc_icon(colour, sign)))
    for name, parts in PICTURES.items():
        # The token is shown large in the token windows.
        size = 256 if name == "token" else SIZE
        with open(os.path.join(events, name + ".png"), "wb") as f:
            f.write(pngfile.encode(size, size, colour_pixel_for(parts, size)))
    corvane = os.path.join(root, "game", "Corvane", "UI", "Events")
    os.makedirs(corvane, exist_ok=True)
    for name, (colour, sign) in CORVANE_EVENT_ICONS.items():
        with open(os.path.join(corvane, name + ".png"), "wb") as f:
            f.write(pngfile.encode(SIZE, SIZE, disc_icon(colour, sign)))
    primer = os.path.join(root, "game", "Zorbalee", "UI", "Primer")
    os.makedirs(primer, exist_ok=True)
    for name, (size, layers) in PRIMER.items():
        with open(os.path.join(primer, name + ".png"), "wb") as f:
            f.write(pngfile.encode(size, size, colour_pixel_for(layers(), size)))


if __name__ == "__main__":
    main()
