#!/usr/bin/env python3
"""Draws the ticket pictures into content/UI/Store/, each at the size it is shown:

- golden_ticket.png (460x280): the golden ticket, a notched gold ticket with a
  perforated stub holding a star, the size the subscription window shows it;
- silver_ticket.png (460x280): the same ticket in silver;
- subscriber_edit_profile.png (160x180): the edit-profile button of a subscriber,
  a gold rounded face with a crowned head, the button's own size.

Pixels are supersampled 3x3 for smooth edges. Only the standard library is used;
the output is the same on every run.
Usage: scripts/content/make_ticket_art.py [repository root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bonus_art import mix, render, star_radius  # noqa: E402

CLEAR = (0.0, 0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)

PALETTES = {
    "golden": {
        "light": (1.0, 0.93, 0.55, 1.0),
        "mid": (0.98, 0.76, 0.18, 1.0),
        "dark": (0.78, 0.48, 0.05, 1.0),
        "rim": (0.55, 0.31, 0.02, 1.0),
        "star": (1.0, 0.98, 0.85, 1.0),
    },
    "silver": {
        "light": (0.96, 0.97, 1.0, 1.0),
        "mid": (0.78, 0.81, 0.87, 1.0),
        "dark": (0.55, 0.58, 0.66, 1.0),
        "rim": (0.33, 0.35, 0.42, 1.0),
        "star": (1.0, 1.0, 1.0, 1.0),
    },
}


def rounded_box_distance(px, py, left, top, right, bottom, radius):
    """Signed distance to a rounded rectangle: negative inside."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def ticket(width, height, palette):
    p = PALETTES[palette]
    margin = 10
    left, top, right, bottom = margin, margin, width - margin, height - margin
    notch = height * 0.13
    stub = left + (right - left) * 0.30

    def inside(px, py):
        d = rounded_box_distance(px, py, left, top, right, bottom, 26)
        # Half-round notches on both long sides at the perforation.
        d = max(d, notch - math.hypot(px - stub, py - top))
        d = max(d, notch - math.hypot(px - stub, py - bottom))
        # Small bites at both short ends.
        d = max(d, notch * 0.8 - math.hypot(px - left, py - height / 2))
        d = max(d, notch * 0.8 - math.hypot(px - right, py - height / 2))
        return d

    def shade(px, py):
        d = inside(px, py)
        if d > 0:
            # A soft drop shadow below the ticket.
            s = inside(px, py - 6)
            if s < 0:
                return (0.0, 0.0, 0.0, 0.22)
            return CLEAR
        if d > -5:
            return p["rim"]
        t = (py - top) / (bottom - top)
        colour = mix(p["light"], p["mid"], min(1, t * 1.6))
        if t > 0.62:
            colour = mix(p["mid"], p["dark"], (t - 0.62) / 0.38)
        # A diagonal sheen across the face.
        if abs((px - left) * 0.5 - (py - top) - 40) < 14:
            colour = mix(colour, WHITE, 0.35)
        # Inner border line.
        if -16 < d < -12:
            colour = mix(colour, p["rim"], 0.55)
        # The perforation: a dashed line down the stub edge.
        if abs(px - stub) < 2.5 and int((py - top) / 14) % 2 == 0 and top + notch < py < bottom - notch:
            colour = p["rim"]
        # A star in the stub.
        sx, sy = (left + stub) / 2, height / 2
        r = math.hypot(px - sx, py - sy)
        angle = math.atan2(px - sx, sy - py)
        edge = star_radius(angle, height * 0.24, height * 0.11)
        if r <= edge:
            colour = p["rim"] if r > edge - 4 else mix(p["star"], p["mid"], r / edge * 0.6)
        # Three bars on the main part, a printed look.
        bx0, bx1 = stub + 40, right - 40
        for i, (y0, frac) in enumerate(((0.30, 1.0), (0.48, 0.8), (0.66, 0.6))):
            yy = top + (bottom - top) * y0
            if bx0 <= px <= bx0 + (bx1 - bx0) * frac and abs(py - yy) < (13 if i == 0 else 8):
                colour = mix(colour, p["rim"], 0.55 if i == 0 else 0.35)
        return colour

    return render(width, shade, height)


def subscriber_button(width, height):
    p = PALETTES["golden"]

    def shade(px, py):
        d = rounded_box_distance(px, py, 2, 2, width - 2, height - 2, 32)
        if d > 0:
            return CLEAR
        if d > -5:
            return p["rim"]
        colour = mix(p["light"], p["dark"], py / height)
        cx = width / 2
        # Head and shoulders, as the plain button draws them, in white.
        if math.hypot(px - cx, py - 75) <= 35:
            colour = WHITE
        if abs(py - 120) <= 22 and abs(px - cx) <= 55 - 22 + math.sqrt(max(0, 22 ** 2 - (py - 120) ** 2)):
            colour = WHITE
        # A crown over the head.
        if 22 <= py <= 40 and abs(px - cx) <= 30:
            tooth = abs(((px - cx + 30) % 20) - 10)
            if py >= 22 + tooth * 1.2 or py >= 32:
                colour = p["rim"] if py > 37 else (1.0, 0.98, 0.80, 1.0)
        return colour

    return render(width, shade, height)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder = os.path.join("content", "UI", "Store")
    pictures = [
        ("golden_ticket.png", lambda: ticket(460, 280, "golden")),
        ("silver_ticket.png", lambda: ticket(460, 280, "silver")),
        ("subscriber_edit_profile.png", lambda: subscriber_button(160, 180)),
    ]
    for name, draw in pictures:
        full = os.path.join(root, folder, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(draw())
        print(os.path.join(folder, name))


if __name__ == "__main__":
    main()
