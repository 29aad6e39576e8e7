#!/usr/bin/env python3
"""Draws the gift pictures into content/UI/Gifts/, each at the size it is shown:

- gift_box_closed.png (640x640): a wrapped box with a ribbon and a bow, the
  size of the gift popup's box (the daily bonus popup shows it smaller);
- gift_box_open.png (270x270): the same box with its lid off and light
  rising from it, the size of an opened box in the daily bonus popup;
- gift_icon.png (156x156): the small gift of the lobby button;
- watch_video.png (110x110): a video screen with a play sign, for the
  pick-another button;
- coin_bag.png (270x270): a tied sack of coins with coins spilling in front,
  the coin item of the trivia gift's reveal;
- expert_cards.png (140x140): a fan of three expert cards, the card day of
  the new-player calendar's tiles.

Pixels are supersampled 3x3 for smooth edges. Only the standard library is used;
the output is the same on every run.
Usage: scripts/content/make_gift_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bonus_art import mix, over, render, star_radius  # noqa: E402
from make_ticket_art import rounded_box_distance  # noqa: E402

CLEAR = (0.0, 0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)

WRAP_LIGHT = (0.93, 0.36, 0.52, 1.0)
WRAP_DARK = (0.66, 0.16, 0.36, 1.0)
WRAP_RIM = (0.42, 0.07, 0.22, 1.0)
RIBBON_LIGHT = (1.0, 0.90, 0.45, 1.0)
RIBBON_DARK = (0.93, 0.63, 0.12, 1.0)
RIBBON_RIM = (0.62, 0.38, 0.04, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.25)


def capsule_distance(px, py, ax, ay, bx, by, radius):
    """Signed distance to a thick segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + dx * t), py - (ay + dy * t)) - radius


def ellipse_distance(px, py, cx, cy, rx, ry, angle):
    """Approximate signed distance to a rotated ellipse (in units of its size)."""
    c, s = math.cos(angle), math.sin(angle)
    x, y = (px - cx) * c + (py - cy) * s, -(px - cx) * s + (py - cy) * c
    k = math.hypot(x / rx, y / ry)
    return (k - 1) * min(rx, ry)


def layer(colour, d, rim, rim_width):
    """`colour` inside d < 0 with a darker rim band at the edge; None outside."""
    if d > 0:
        return None
    return rim if d > -rim_width else colour


def box_parts(size, lid_offset=(0.0, 0.0), lid_angle=0.0, with_bow=True):
    """The shaders of a box scaled to `size`: the body, the lid and the bow."""
    u = size / 100.0
    body = (18 * u, 44 * u, 82 * u, 92 * u)
    lid = (12 * u, 30 * u, 88 * u, 46 * u)
    band = 7 * u
    cx = size / 2
    lox, loy = lid_offset[0] * u, lid_offset[1] * u
    lc, ls = math.cos(lid_angle), math.sin(lid_angle)
    lcx, lcy = cx + lox, (lid[1] + lid[3]) / 2 + loy

    def to_lid(px, py):
        x, y = px - lcx, py - lcy
        return cx + x * lc + y * ls, (lid[1] + lid[3]) / 2 - x * ls + y * lc

    def body_shade(px, py):
        d = rounded_box_distance(px, py, *body, 4 * u)
        if d > 0:
            return None
        if d > -2.2 * u:
            return WRAP_RIM
        t = (py - body[1]) / (body[3] - body[1])
        colour = mix(WRAP_LIGHT, WRAP_DARK, t)
        # The shade under the lid.
        if py < body[1] + 5 * u:
            colour = mix(colour, WRAP_RIM, 0.35)
        if abs(px - cx) < band:
            ribbon = mix(RIBBON_LIGHT, RIBBON_DARK, t)
            colour = RIBBON_RIM if abs(px - cx) > band - 1.6 * u else ribbon
        return colour

    def lid_shade(px, py):
        qx, qy = to_lid(px, py)
        d = rounded_box_distance(qx, qy, *lid, 3.5 * u)
        if d > 0:
            return None
        if d > -2.2 * u:
            return WRAP_RIM
        t = (qy - lid[1]) / (lid[3] - lid[1])
        colour = mix(mix(WRAP_LIGHT, WHITE, 0.18), WRAP_LIGHT, t)
        if abs(qx - cx) < band:
            colour = RIBBON_RIM if abs(qx - cx) > band - 1.6 * u else mix(RIBBON_LIGHT, RIBBON_DARK, t * 0.6)
        return colour

    def bow_shade(px, py):
        if not with_bow:
            return None
        qx, qy = to_lid(px, py)
        knot = (cx, lid[1] - 1 * u)
        best = None
        for side in (-1, 1):
            d = ellipse_distance(qx, qy, cx + side * 13 * u, lid[1] - 8 * u, 14 * u, 8 * u, side * -0.45)
            # A hollow loop: a ring rather than a disc.
            inner = ellipse_distance(qx, qy, cx + side * 14 * u, lid[1] - 8.5 * u, 7 * u, 3.2 * u, side * -0.45)
            if d <= 0 and inner > 0:
                colour = RIBBON_RIM if d > -1.8 * u or inner < 1.6 * u else mix(RIBBON_LIGHT, RIBBON_DARK, 0.35)
                best = colour
        d = math.hypot(qx - knot[0], qy - knot[1]) - 6 * u
        if d <= 0:
            best = RIBBON_RIM if d > -1.6 * u else RIBBON_LIGHT
        return best

    return body, body_shade, lid_shade, bow_shade


def closed_box(size):
    body, body_shade, lid_shade, bow_shade = box_parts(size)
    u = size / 100.0

    def shade(px, py):
        colour = CLEAR
        # A soft shadow on the ground.
        g = ellipse_distance(px, py, size / 2, body[3] + 1 * u, 38 * u, 5 * u, 0)
        if g < 0:
            colour = over(colour, (0.0, 0.0, 0.0, min(0.3, -g / (5 * u) * 0.3)))
        for part in (body_shade, lid_shade, bow_shade):
            c = part(px, py)
            if c is not None:
                colour = over(colour, c)
        return colour

    return shade


def open_box(size):
    body, body_shade, lid_shade, bow_shade = box_parts(size, lid_offset=(16, -12), lid_angle=0.34)
    u = size / 100.0
    cx = size / 2

    def light(px, py):
        # A fan of light rising from the box's opening.
        top = body[1]
        if py > top + 2 * u:
            return None
        dy = top - py
        if dy < 0:
            dy = 0
        half = 30 * u + dy * 0.55
        if abs(px - cx) > half:
            return None
        fade = max(0.0, 1 - dy / (42 * u))
        edge = max(0.0, 1 - abs(px - cx) / half)
        return (1.0, 0.97, 0.70, 0.75 * fade * (0.35 + 0.65 * edge))

    def sparkle(px, py):
        for sx, sy, r in ((cx - 22 * u, 14 * u, 6 * u), (cx + 4 * u, 6 * u, 4.5 * u), (cx - 4 * u, 26 * u, 3.5 * u)):
            dx, dy = px - sx, py - sy
            dist = math.hypot(dx, dy)
            if dist < r and dist <= star_radius(math.atan2(dx, -dy), r, r * 0.42, 4):
                return (1.0, 1.0, 0.92, 1.0)
        return None

    def box_shade(px, py):
        colour = CLEAR
        g = ellipse_distance(px, py, cx, body[3] + 1 * u, 38 * u, 5 * u, 0)
        if g < 0:
            colour = over(colour, (0.0, 0.0, 0.0, min(0.3, -g / (5 * u) * 0.3)))
        for part in (light, body_shade, sparkle, lid_shade, bow_shade):
            c = part(px, py)
            if c is not None:
                colour = over(colour, c)
        return colour

    # Drawn a little smaller than the closed box, so the lifted lid stays in the frame.
    scale = 0.8

    def shade(px, py):
        return box_shade((px - size * 0.46) / scale + cx, (py - size * 0.62) / scale + size * 0.62)

    return shade


def gift_icon(size):
    # The closed box, a little larger in its frame for a small button.
    inner = closed_box(size)

    def shade(px, py):
        return inner(px, py + size * 0.04)

    return shade


def watch_video(size):
    u = size / 100.0

    def shade(px, py):
        d = rounded_box_distance(px, py, 8 * u, 18 * u, 92 * u, 82 * u, 12 * u)
        if d > 0:
            s = rounded_box_distance(px, py - 3 * u, 8 * u, 18 * u, 92 * u, 82 * u, 12 * u)
            return (0.0, 0.0, 0.0, 0.22) if s < 0 else CLEAR
        if d > -4 * u:
            return (0.86, 0.90, 1.0, 1.0)
        colour = mix((0.99, 0.82, 0.25, 1.0), (0.95, 0.56, 0.12, 1.0), (py - 18 * u) / (64 * u))
        # The play sign: a rounded triangle pointing right.
        tx, ty = px - 52 * u, py - 50 * u
        tri = max(-tx - 14 * u, tx * 0.5 + abs(ty) * 0.866 - 10 * u)
        if tri < 0:
            return WHITE
        return colour

    return shade


SACK_LIGHT = (0.80, 0.58, 0.33, 1.0)
SACK_DARK = (0.55, 0.36, 0.18, 1.0)
SACK_RIM = (0.34, 0.20, 0.08, 1.0)
GOLD_LIGHT = (1.0, 0.88, 0.38, 1.0)
GOLD_DARK = (0.90, 0.60, 0.10, 1.0)
GOLD_RIM = (0.62, 0.38, 0.04, 1.0)


def coin_shade(px, py, cx, cy, r, u):
    """A gold coin seen from the front, or None outside it."""
    d = math.hypot(px - cx, py - cy) - r
    if d > 0:
        return None
    if d > -2.2 * u:
        return GOLD_RIM
    inner = math.hypot(px - cx, py - cy) - r * 0.68
    if abs(inner) < 1.2 * u:
        return GOLD_DARK
    return mix(GOLD_LIGHT, GOLD_DARK, (py - (cy - r)) / (2 * r))


def coin_bag(size):
    u = size / 100.0
    cx = size / 2

    def shade(px, py):
        colour = CLEAR
        g = ellipse_distance(px, py, cx, 92 * u, 40 * u, 5 * u, 0)
        if g < 0:
            colour = over(colour, (0.0, 0.0, 0.0, min(0.3, -g / (5 * u) * 0.3)))
        # The sack: a round body, a narrow neck and a flared top.
        body = ellipse_distance(px, py, cx, 62 * u, 34 * u, 29 * u, 0)
        neck = rounded_box_distance(px, py, cx - 11 * u, 24 * u, cx + 11 * u, 40 * u, 4 * u)
        top = ellipse_distance(px, py, cx, 20 * u, 20 * u, 9 * u, 0)
        sack = min(body, neck, top)
        if sack < 0:
            c = layer(mix(SACK_LIGHT, SACK_DARK, (px - (cx - 34 * u)) / (68 * u) * 0.8), sack, SACK_RIM, 2.4 * u)
            # The cord round the neck.
            if abs(py - 33 * u) < 3 * u and abs(px - cx) < 14 * u:
                c = GOLD_DARK if abs(py - 33 * u) > 1.4 * u else GOLD_LIGHT
            # A coin sign printed on the sack.
            sign = coin_shade(px, py, cx, 64 * u, 13 * u, u)
            if sign is not None and body < -3 * u:
                c = sign
            colour = over(colour, c)
        # Coins spilling in front of the sack.
        for sx, sy, r in ((cx - 30 * u, 86 * u, 10 * u), (cx + 28 * u, 84 * u, 11 * u), (cx - 12 * u, 90 * u, 8 * u)):
            c = coin_shade(px, py, sx, sy, r, u)
            if c is not None:
                colour = over(colour, c)
        return colour

    return shade


def expert_cards(size):
    u = size / 100.0
    # Back to front: angle in degrees, centre, face colour.
    cards = [
        (-18.0, (38 * u, 54 * u), (0.36, 0.55, 0.93, 1.0)),
        (16.0, (62 * u, 54 * u), (0.55, 0.38, 0.90, 1.0)),
        (0.0, (50 * u, 50 * u), (0.99, 0.80, 0.26, 1.0)),
    ]
    rim = (0.16, 0.13, 0.30, 1.0)

    def card_at(px, py, angle, centre, face):
        a = math.radians(angle)
        dx, dy = px - centre[0], py - centre[1]
        x = dx * math.cos(a) + dy * math.sin(a)
        y = -dx * math.sin(a) + dy * math.cos(a)
        d = rounded_box_distance(x, y, -22 * u, -32 * u, 22 * u, 32 * u, 6 * u)
        if d > 0:
            return None
        if d > -3 * u:
            return rim
        # The expert's bust: a head and shoulders on a lighter panel.
        head = math.hypot(x, y + 8 * u) - 8 * u
        shoulders = max(ellipse_distance(x, y, 0, 16 * u, 15 * u, 10 * u, 0.0), y - 18 * u)
        if min(head, shoulders) < 0:
            return mix(rim, (1.0, 1.0, 1.0, 1.0), 0.25)
        panel = rounded_box_distance(x, y, -16 * u, -25 * u, 16 * u, 18 * u, 4 * u)
        if panel < 0:
            return mix(face, WHITE, 0.55)
        return mix(face, (0.0, 0.0, 0.0, 1.0), max(0.0, (y + 32 * u) / (64 * u)) * 0.2)

    def shade(px, py):
        colour = CLEAR
        for angle, centre, face in cards:
            shadow = card_at(px - 1.5 * u, py - 3 * u, angle, centre, face)
            if shadow is not None:
                colour = over(colour, SHADOW)
            c = card_at(px, py, angle, centre, face)
            if c is not None:
                colour = c
        return colour

    return shade


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    out = os.path.join(root, "content", "UI", "Gifts")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "gift_box_closed.png": (640, closed_box(640)),
        "gift_box_open.png": (270, open_box(270)),
        "gift_icon.png": (156, gift_icon(156)),
        "watch_video.png": (110, watch_video(110)),
        "coin_bag.png": (270, coin_bag(270)),
        "expert_cards.png": (140, expert_cards(140)),
    }
    for name, (size, shade) in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(render(size, shade))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
