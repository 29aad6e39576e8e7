#!/usr/bin/env python3
"""Draws the sports edition's pictures.

- content/game/Brockvale/UI/CategoryIcons/<Sport>QS.png and QOTD.png: the
  balls of the four sports and the question of the day's star, 300 x 300,
  the size the sport choice window shows them at;
- content/game/Brockvale/UI/GameplayImages/<Sport>/FTUXPIC-<code>-0001.png
  (the field or court) and -0002.png (the ball), 480 x 280, the size of the
  question screen's picture.
Plain shapes only: no logos, no marks of any team or league.
Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_sports_art.py [repository root]
"""
import math
import os
import sys

import pngfile

SAMPLES = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))


def render(w, h, paint):
    """`paint(x, y)` gives (r, g, b, a) at a point; four samples per pixel."""
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for dx, dy in SAMPLES:
                r, g, b, a = paint(x + dx, y + dy)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
            alpha = acc[3] / len(SAMPLES)
            if acc[3] > 0:
                row += bytes((int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(alpha)))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(row)
    return pngfile.encode_rows(w, h, rows)


CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BLACK = (30, 30, 34, 255)


def near_line(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    px, py = x0 + t * dx, y0 + t * dy
    return math.hypot(x - px, y - py) <= width / 2


def in_polygon(x, y, pts):
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def pentagon(cx, cy, r, turn):
    return [(cx + r * math.cos(turn + k * 2 * math.pi / 5), cy + r * math.sin(turn + k * 2 * math.pi / 5))
            for k in range(5)]


# ---- balls, centred in a w x h picture with radius r ----

def football(cx, cy, r):
    a, b = r * 1.0, r * 0.58
    ang = math.radians(-32)
    ca, sa = math.cos(ang), math.sin(ang)

    def paint(x, y):
        u = (x - cx) * ca - (y - cy) * sa
        v = (x - cx) * sa + (y - cy) * ca
        e = (u / a) ** 2 + (v / b) ** 2
        if e > 1:
            return CLEAR
        if e > 0.93:
            return (92, 46, 20, 255)
        # White bands near both tips.
        if 0.62 * a < abs(u) < 0.70 * a:
            return WHITE
        # The laces: a seam along the middle and short stitches across it.
        if abs(v) < 0.035 * b * 2 and abs(u) < 0.34 * a:
            return WHITE
        for k in range(-3, 4):
            if abs(u - k * 0.09 * a) < 0.022 * a and abs(v) < 0.17 * b:
                return WHITE
        shade = 1.0 - 0.25 * max(0.0, (v / b))
        return (int(150 * shade), int(75 * shade), int(35 * shade), 255)
    return paint


def basketball(cx, cy, r):
    line = r * 0.055

    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if d > r - line:
            return BLACK
        dx, dy = x - cx, y - cy
        if abs(dx) < line / 2 or abs(dy) < line / 2:
            return BLACK
        # The two side seams: circles centred outside the ball.
        for side in (-1, 1):
            if abs(math.hypot(dx - side * r * 1.25, dy) - r * 0.92) < line / 2:
                return BLACK
        shade = 1.0 - 0.22 * (d / r) ** 2
        return (int(236 * shade), int(118 * shade), int(38 * shade), 255)
    return paint


def baseball(cx, cy, r):
    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if d > r * 0.96:
            return (170, 170, 176, 255)
        dx, dy = x - cx, y - cy
        for side in (-1, 1):
            seam = math.hypot(dx - side * r * 1.05, dy) - r * 0.72
            if abs(seam) < r * 0.018:
                return (200, 40, 46, 255)
            # Stitches: short dashes on both sides of each seam.
            if r * 0.03 < abs(seam) < r * 0.085:
                angle = math.atan2(dy, dx - side * r * 1.05)
                if (angle * 18 / math.pi) % 2 < 0.8:
                    return (214, 52, 58, 255)
        shade = 1.0 - 0.15 * (d / r) ** 2
        return (int(250 * shade), int(248 * shade), int(240 * shade), 255)
    return paint


def soccer(cx, cy, r):
    middle = pentagon(cx, cy, r * 0.3, -math.pi / 2)
    ring = [pentagon(cx + r * 0.78 * math.cos(-math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5),
                     cy + r * 0.78 * math.sin(-math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5), r * 0.26,
                     math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5) for k in range(5)]

    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if d > r * 0.965:
            return BLACK
        if in_polygon(x, y, middle) or any(in_polygon(x, y, p) for p in ring):
            return BLACK
        # Seams from the middle patch to the outer ones.
        for k in range(5):
            a0 = -math.pi / 2 + k * 2 * math.pi / 5
            a1 = -math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5
            if near_line(x, y, cx + r * 0.3 * math.cos(a0), cy + r * 0.3 * math.sin(a0),
                         cx + r * 0.6 * math.cos(a1 - math.pi / 5), cy + r * 0.6 * math.sin(a1 - math.pi / 5),
                         r * 0.025):
                return BLACK
        shade = 1.0 - 0.18 * (d / r) ** 2
        return (int(252 * shade), int(252 * shade), int(252 * shade), 255)
    return paint


def qotd_star(cx, cy, r):
    pts = []
    for k in range(10):
        rad = r * (0.62 if k % 2 == 0 else 0.26)
        ang = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))

    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if in_polygon(x, y, pts):
            return (255, 211, 77, 255)
        return (46, 110, 200, 255) if d < r * 0.93 else (26, 70, 140, 255)
    return paint


def on_backdrop(ball, colour):
    def paint(x, y):
        c = ball(x, y)
        return c if c[3] else colour
    return paint


# ---- fields and courts, 480 x 280 ----

GRASS = (46, 140, 72, 255)
GRASS_DARK = (36, 118, 60, 255)
LINE = (245, 248, 245, 255)


def field_football(w, h):
    m = 14
    end = (w - 2 * m) / 12

    def paint(x, y):
        if not (m <= x <= w - m and m <= y <= h - m):
            return GRASS_DARK
        fx = x - m
        if fx < end or fx > w - 2 * m - end:
            return (28, 96, 150, 255)
        for k in range(11):
            if abs(fx - end - k * end) < 1.4:
                return LINE
        if abs(y - m) < 2 or abs(y - (h - m)) < 2:
            return LINE
        # Hash marks.
        for k in range(50):
            xx = end + k * end / 5
            if abs(fx - xx) < 0.9 and (abs(y - h * 0.38) < 5 or abs(y - h * 0.62) < 5):
                return LINE
        return GRASS if int(fx // end) % 2 == 0 else GRASS_DARK
    return paint


def court_basketball(w, h):
    m = 14
    wood = (214, 160, 96, 255)
    wood_dark = (196, 142, 80, 255)
    paint_blue = (52, 96, 170, 255)
    cy = h / 2

    def paint(x, y):
        if not (m <= x <= w - m and m <= y <= h - m):
            return (60, 60, 70, 255)
        if abs(x - m) < 2 or abs(x - (w - m)) < 2 or abs(y - m) < 2 or abs(y - (h - m)) < 2:
            return LINE
        if abs(x - w / 2) < 1.5 or abs(math.hypot(x - w / 2, y - cy) - 34) < 1.5:
            return LINE
        for side in (0, 1):
            base = m if side == 0 else w - m
            sgn = 1 if side == 0 else -1
            kx = base + sgn * 90
            in_key = (min(base, kx) <= x <= max(base, kx)) and abs(y - cy) <= 36
            if in_key:
                if abs(x - kx) < 1.5 or abs(abs(y - cy) - 36) < 1.5:
                    return LINE
                return paint_blue
            if abs(math.hypot(x - kx, y - cy) - 36) < 1.5 and sgn * (x - kx) > 0:
                return LINE
            hoop_x = base + sgn * 22
            if abs(math.hypot(x - hoop_x, y - cy) - 7) < 2:
                return (236, 100, 40, 255)
            arc = math.hypot(x - hoop_x, y - cy)
            if abs(arc - 112) < 1.5 and sgn * (x - hoop_x) > 0:
                return LINE
        return wood if int(y // 14) % 2 == 0 else wood_dark
    return paint


def field_baseball(w, h):
    hx, hy = w / 2, h - 26
    dirt = (184, 128, 78, 255)
    s = 84

    def paint(x, y):
        dx, dy = x - hx, hy - y
        d = math.hypot(dx, dy)
        # Fair territory: a quarter circle opening up from home plate.
        fair = dy >= abs(dx) - 0.5
        if not fair or d > 250:
            return GRASS_DARK
        if abs(dy - abs(dx)) < 1.6 and d < 250:
            return LINE
        # The infield skin and the grass diamond inside it.
        u, v = (dx + dy) / math.sqrt(2), (dy - dx) / math.sqrt(2)
        if 0 <= u <= s and 0 <= v <= s:
            if 8 <= u <= s - 8 and 8 <= v <= s - 8:
                return GRASS
            return dirt
        if d < s * 1.55 and dy > 0:
            return dirt if d > s * 1.42 else GRASS
        return GRASS if int(d // 22) % 2 == 0 else GRASS_DARK

    def with_bases(x, y):
        for bx, by in ((hx, hy), (hx + s / math.sqrt(2), hy - s / math.sqrt(2)),
                       (hx, hy - s * math.sqrt(2)), (hx - s / math.sqrt(2), hy - s / math.sqrt(2))):
            if abs(x - bx) + abs(y - by) < 7:
                return WHITE
        if math.hypot(x - hx, y - (hy - s / math.sqrt(2))) < 7:
            return (170, 116, 70, 255)
        return paint(x, y)
    return with_bases


def field_soccer(w, h):
    m = 14
    cy = h / 2

    def paint(x, y):
        if not (m <= x <= w - m and m <= y <= h - m):
            return GRASS_DARK
        if abs(x - m) < 1.6 or abs(x - (w - m)) < 1.6 or abs(y - m) < 1.6 or abs(y - (h - m)) < 1.6:
            return LINE
        if abs(x - w / 2) < 1.6 or abs(math.hypot(x - w / 2, y - cy) - 36) < 1.6:
            return LINE
        if math.hypot(x - w / 2, y - cy) < 3:
            return LINE
        for base, sgn in ((m, 1), (w - m, -1)):
            for depth, half in ((64, 80), (22, 36)):
                edge = base + sgn * depth
                if min(base, edge) <= x <= max(base, edge) and abs(y - cy) <= half:
                    if abs(x - edge) < 1.6 or abs(abs(y - cy) - half) < 1.6:
                        return LINE
            if math.hypot(x - (base + sgn * 46), y - cy) < 2.5:
                return LINE
            # The goal behind the line.
            if sgn * (x - base) < 0 and abs(x - base) < 10 and abs(y - cy) < 20:
                return WHITE
        return GRASS if int((x - m) // 38) % 2 == 0 else GRASS_DARK
    return paint


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    ui = os.path.join(root, "content", "game", "Brockvale", "UI")
    icons = os.path.join(ui, "CategoryIcons")
    os.makedirs(icons, exist_ok=True)
    balls = {"Football": football, "Basketball": basketball, "Baseball": baseball, "Soccer": soccer}
    for sport, ball in balls.items():
        with open(os.path.join(icons, sport + "QS.png"), "wb") as f:
            f.write(render(300, 300, ball(150, 150, 138)))
    with open(os.path.join(icons, "QOTD.png"), "wb") as f:
        f.write(render(300, 300, qotd_star(150, 150, 138)))

    fields = {"Football": ("FBL", field_football), "Basketball": ("BKB", court_basketball),
              "Baseball": ("BSB", field_baseball), "Soccer": ("SOC", field_soccer)}
    for sport, (code, field) in fields.items():
        folder = os.path.join(ui, "GameplayImages", sport)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "FTUXPIC-%s-0001.png" % code), "wb") as f:
            f.write(render(480, 280, field(480, 280)))
        with open(os.path.join(folder, "FTUXPIC-%s-0002.png" % code), "wb") as f:
            f.write(render(480, 280, on_backdrop(balls[sport](240, 140, 124), (233, 246, 236, 255))))


if __name__ == "__main__":
    main()
