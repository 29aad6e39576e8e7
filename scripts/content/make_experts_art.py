#!/usr/bin/env python3
"""Draws the expert card art into content/game/Zorbalee/UI/ExpertCards/: the
four rarity backgrounds (a rounded card with a light frame and a soft top
glow), the lock, the upgrade arrow (and a large one for the ready notice),
the "NEW" badge, the filled star and its empty slot, and the card symbol of
the upgrade cost; for the ask-an-expert powerup, its button face, the
portrait silhouette on it and the clock of the chooser and the advice.

Each picture is designed in the units of the card's own 300x420 layout and
rendered at the largest size a screen shows it: the profile shows the card at
1.5x, and the Epic background is scaled a further 1.25 inside the card.
Edges are anti-aliased by supersampling. Standard library only; the output is
the same on every run.
Usage: scripts/content/make_experts_art.py [content root]
"""
import math
import os
import sys

import pngfile
import shapes

CLEAR = (0, 0, 0, 0)

# The card's largest on-screen scale (the profile) and the Epic background's
# extra scale inside the card.
CARD_SCALE = 1.5
EPIC_SCALE = 1.25

RARITIES = {
    "common": ((92, 158, 112), (160, 214, 170)),
    "uncommon": ((58, 122, 204), (140, 190, 250)),
    "rare": ((140, 76, 206), (206, 160, 255)),
    "epic": ((222, 142, 38), (255, 214, 120)),
}


def rounded(x, y, w, h, r):
    """Whether (x, y) is inside a w x h rectangle with corner radius r."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def render(w, h, scale, colour_at):
    """A (width, height, pixel) picture of a design `w` x `h` units large drawn
    `scale` pixels per unit. colour_at(x, y) gives the straight-alpha colour at
    a point in design units; a pixel whose corners agree takes their average,
    one on an edge averages a 4x4 grid of samples (alpha-weighted)."""
    pw, ph = int(math.ceil(w * scale - 1e-6)), int(math.ceil(h * scale - 1e-6))
    sx, sy = w / pw, h / ph

    def average(samples):
        a = sum(c[3] for c in samples)
        if a == 0:
            return CLEAR
        rgb = tuple(int(round(sum(c[i] * c[3] for c in samples) / a)) for i in range(3))
        return rgb + (int(round(a / len(samples))),)

    def px(x, y):
        corners = [colour_at((x + dx) * sx, (y + dy) * sy) for dx, dy in ((0.01, 0.01), (0.99, 0.01), (0.01, 0.99), (0.99, 0.99))]
        spread = max(max(c[i] for c in corners) - min(c[i] for c in corners) for i in range(4))
        if spread <= 3:
            return average(corners)
        n = 4
        return average([colour_at((x + (i + 0.5) / n) * sx, (y + (j + 0.5) / n) * sy) for j in range(n) for i in range(n)])
    return pw, ph, px


def background(base, light, scale):
    w, h, r = 300, 420, 34

    def at(x, y):
        if not rounded(x, y, w, h, r):
            return CLEAR
        if not rounded(x - 8, y - 8, w - 16, h - 16, r - 8):
            return light + (255,)
        # A thin dark line inside the frame sets the card's face off from it.
        if not rounded(x - 10, y - 10, w - 20, h - 20, r - 10):
            return mix(base, (30, 24, 60), 0.5) + (255,)
        # A glow behind the portrait, darker towards the bottom.
        glow = max(0.0, 1 - math.hypot((x - w / 2) / 150, (y - 110) / 120))
        colour = mix(mix(base, (30, 24, 60), y / h * 0.45), light, glow * 0.55)
        return colour + (255,)
    return render(w, h, scale, at)


def lock(scale):
    s = 96

    def at(x, y):
        if rounded(x - 14, y - 42, 68, 48, 10):
            if (x - 48) ** 2 + (y - 60) ** 2 <= 7 ** 2 or (44.5 <= x <= 51.5 and 60 <= y <= 76):
                return (60, 50, 90, 255)
            # A lighter band along the top of the body.
            if y < 50:
                return (255, 228, 140, 255)
            return (255, 214, 90, 255)
        d = math.hypot(x - 48, y - 42)
        if y <= 44 and 14 <= d <= 24:
            return (230, 230, 240, 255)
        return CLEAR
    return render(s, s, scale, at)


ARROW = [(32, 4), (60, 32), (44, 32), (44, 60), (20, 60), (20, 32), (4, 32)]


def distance_to_polygon(x, y, pts):
    best = float("inf")
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i - 1], pts[i]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def arrow(size):
    s = 64

    def at(x, y):
        if shapes.inside_polygon(x, y, ARROW):
            # Lighter on the left half for a little depth.
            return ((96, 228, 120, 255) if x < 32 else (70, 214, 96, 255))
        if distance_to_polygon(x, y, ARROW) <= 2.5:
            return (255, 255, 255, 255)
        return CLEAR
    return render(s, s, size / s, at)


def new_badge(scale):
    w, h = 96, 44

    def at(x, y):
        if not rounded(x, y, w, h, h / 2):
            return CLEAR
        if not rounded(x - 3, y - 3, w - 6, h - 6, h / 2 - 3):
            return (255, 240, 244, 255)
        return (232, 64, 88, 255)
    return render(w, h, scale, at)


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(colour, scale):
    s = 30
    pts = star_points(15, 16, 14.5, 6.2)

    def at(x, y):
        return colour if shapes.inside_polygon(x, y, pts) else CLEAR
    return render(s, s, scale, at)


def card_symbol():
    w, h = 56, 72

    def at(x, y):
        if not rounded(x, y, w, h, 8):
            return CLEAR
        if not rounded(x - 5, y - 5, w - 10, h - 10, 5):
            return (255, 255, 255, 255)
        return (91, 63, 209, 255)
    return render(w, h, 1, at)


def powerup_face():
    # The round face of the question screen's powerup buttons, shown at 150.
    n = 150
    r = n / 2

    def at(x, y):
        d = math.hypot(x - r, y - r)
        if d > r - 4:
            return (0, 0, 0, 70) if math.hypot(x - r, y - r - 3) <= r - 1 else CLEAR
        if d > r - 13:
            return (74, 42, 150, 255)
        # A lighter upper half under a soft highlight.
        colour = (128, 84, 222) if y < r else (112, 70, 204)
        shine = max(0.0, 1 - math.hypot((x - r) / 46, (y - 40) / 22))
        return mix(colour, (178, 146, 248), shine * 0.8) + (255,)
    return render(n, n, 1, at)


def silhouette():
    # A head over rounded shoulders, shown at 90 on the powerup face.
    n = 90

    def at(x, y):
        if math.hypot(x - 45, y - 30) <= 17:
            return (255, 255, 255, 255)
        # Shoulders: the top half of an ellipse, cut flat at the bottom.
        if y <= 80 and ((x - 45) / 32) ** 2 + ((y - 82) / 30) ** 2 <= 1:
            return (236, 228, 255, 255)
        return CLEAR
    return render(n, n, 1, at)


def clock(size):
    # A clock face with its hands at ten to two.
    s = 64
    c = s / 2

    def hand(x, y, angle, length, width):
        ax, ay = math.sin(angle), -math.cos(angle)
        t = (x - c) * ax + (y - c) * ay
        if t < -2 or t > length:
            return False
        return abs((x - c) * ay - (y - c) * ax) <= width / 2
    hour, minute = math.radians(-60), math.radians(60)

    def at(x, y):
        d = math.hypot(x - c, y - c)
        if d > 30:
            return CLEAR
        if d > 25:
            return (42, 31, 92, 255)
        if hand(x, y, hour, 13, 5) or hand(x, y, minute, 19, 4) or d <= 3.5:
            return (42, 31, 92, 255)
        return (255, 255, 255, 255)
    return render(s, s, size / s, at)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "game", "Zorbalee", "UI", "ExpertCards")
    os.makedirs(folder, exist_ok=True)
    pictures = {}
    for name, colours in RARITIES.items():
        scale = CARD_SCALE * (EPIC_SCALE if name == "epic" else 1)
        pictures["bg_" + name] = background(*colours, scale)
    pictures.update({
        "lock": lock(CARD_SCALE),
        # The card's arrow (60 units, 90 on the profile) and the lobby's (60).
        "arrow": arrow(96),
        # The ready notice shows its arrow at 140.
        "arrow_large": arrow(140),
        "new_badge": new_badge(CARD_SCALE),
        "star": star((255, 204, 48, 255), CARD_SCALE),
        "star_slot": star((70, 58, 120, 200), CARD_SCALE),
        "card": card_symbol(),
        "powerup_face_expert": powerup_face(),
        "icon_expert": silhouette(),
        # The chooser's and the advice's clock, shown at up to 72.
        "icon_clock": clock(72),
    })
    for name, (w, h, px) in pictures.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(pngfile.encode(w, h, px))


if __name__ == "__main__":
    main()
