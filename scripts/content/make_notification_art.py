#!/usr/bin/env python3
"""Draws the notification pictures the titles' addresses name by default.

- backend/content/notifications/generic.png: the one picture of the daily bonus
  and post-ad notifications in every title;
- daily_bonus.png, post_ad.png: the base behaviour's own two pictures;
- freebies_chest.png, freebies_chest_hvs.png: the freebies chest notification of
  the quiz titles and of the religious edition;
- free_hint.png: the first free-hint reminder (a light bulb);
- install_recapture.png: the come-back notification of new players (a play mark);
- new_user_reward.png: the new-player calendar's next-day reminder (a gift box);
- levels/1.png to levels/30.png: the later free-hint reminder's level badges, the
  level number drawn in block digits.

Each is a 96x96 rounded badge with a simple emblem. Only the standard library is
used; the output is the same on every run.
Usage: scripts/content/make_notification_art.py [repository root]
"""
import math
import os
import sys

import pngfile

SIZE = 96


def inside_rounded(x, y, margin=4, radius=18):
    lo, hi = margin, SIZE - 1 - margin
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and lo <= x <= hi and lo <= y <= hi


def coin(x, y):
    return (x - 48) ** 2 + (y - 48) ** 2 <= 26 * 26


def star(x, y):
    dx, dy = x - 48, y - 50
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + math.pi / 2
    limit = 14 + 14 * (0.5 + 0.5 * math.cos(5 * a))
    return r <= limit


def play(x, y):
    return 36 <= x <= 68 and abs(y - 48) <= (68 - x) * 0.6


def chest(x, y):
    body = 26 <= x <= 70 and 44 <= y <= 72
    lid = 26 <= x <= 70 and 30 <= y < 44 and (x - 48) ** 2 / 22 ** 2 + (y - 44) ** 2 / 14 ** 2 <= 1
    return body or lid


def gift(x, y):
    box = 26 <= x <= 70 and 44 <= y <= 72
    lid = 22 <= x <= 74 and 34 <= y < 44
    bow = (x - 40) ** 2 / 9 ** 2 + (y - 28) ** 2 / 6 ** 2 <= 1 or (x - 56) ** 2 / 9 ** 2 + (y - 28) ** 2 / 6 ** 2 <= 1
    ribbon = abs(x - 48) <= 4 and 34 <= y <= 72
    return (box or lid or bow) and not ribbon


def badge(back, emblem, ink):
    def pixel(x, y):
        if not inside_rounded(x, y):
            return (0, 0, 0, 0)
        if emblem(x, y):
            return ink + (255,)
        shade = 1 - 0.25 * y / SIZE
        return tuple(int(c * shade) for c in back) + (255,)
    return pixel


def bulb(x, y):
    glass = (x - 48) ** 2 + (y - 40) ** 2 <= 20 * 20
    neck = 40 <= x <= 56 and 56 <= y <= 66
    base = 42 <= x <= 54 and 66 < y <= 74
    return glass or neck or base


# 3 x 5 block digits, one text row per line.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}
CELL = 8


def number(text):
    width = len(text) * 3 * CELL + (len(text) - 1) * CELL
    left = (SIZE - width) // 2
    top = (SIZE - 5 * CELL) // 2

    def inside(x, y):
        if x < left or y < top or y >= top + 5 * CELL:
            return False
        col = (x - left) // CELL
        digit, part = divmod(col, 4)
        if digit >= len(text) or part == 3:
            return False
        return DIGITS[text[digit]][(y - top) // CELL][part] == "#"
    return inside


PICTURES = {
    "generic.png": badge((46, 110, 190), star, (255, 214, 74)),
    "daily_bonus.png": badge((40, 140, 90), coin, (250, 200, 60)),
    "post_ad.png": badge((150, 60, 160), play, (255, 255, 255)),
    "freebies_chest.png": badge((200, 90, 40), chest, (120, 70, 30)),
    "freebies_chest_hvs.png": badge((70, 80, 150), chest, (230, 200, 120)),
    "free_hint.png": badge((60, 120, 200), bulb, (255, 230, 90)),
    "install_recapture.png": badge((40, 150, 120), play, (255, 255, 255)),
    "new_user_reward.png": badge((210, 70, 110), gift, (255, 220, 90)),
}
for level in range(1, 31):
    PICTURES["levels/%d.png" % level] = badge((110, 70, 190), number(str(level)), (255, 214, 74))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder = os.path.join(root, "backend", "content", "notifications")
    os.makedirs(os.path.join(folder, "levels"), exist_ok=True)
    for name, pixel in PICTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(pngfile.encode(SIZE, SIZE, pixel))


if __name__ == "__main__":
    main()
