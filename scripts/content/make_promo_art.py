#!/usr/bin/env python3
"""Draws the special categories' art.

- backend/content/trivia/icons/dinosaurs.png, ocean_life.png: the promo icons
  (300 x 300, shown up to 290 px in the promo window);
- backend/content/trivia/backgrounds/dinosaurs_gameplay.png (1080 x 1920, the
  whole question screen) and dinosaurs_popup.png (900 x 1540, the window card);
- backend/content/trivia/category_promos/Dinosaurs/<id>.jpg: the question
  pictures (480 x 280, as the question screen shows them). They hold PNG data;
  the names keep the ".jpg" the game asks for, and the engine decodes by content;
- content/trivia/promo/generic_icon.png: the badge shown for a promo without an
  icon or whose icon failed, packaged with the game (256 x 256).

Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_promo_art.py [repository root]
"""
import math
import os
import sys

import pngfile
from shapes import inside_polygon


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


class Scene:
    """Shapes painted in order over a background function, with a bounding box
    per shape so most samples test only a few."""

    def __init__(self, background):
        self.background = background
        self.shapes = []

    def add(self, box, test, colour):
        self.shapes.append((box, test, colour))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.add((cx - rx, cy - ry, cx + rx, cy + ry),
                 lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.add((x0, y0, x1, y1), lambda x, y: True, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.add((min(xs), min(ys), max(xs), max(ys)), lambda x, y: inside_polygon(x, y, points), colour)

    def capsule(self, ax, ay, bx, by, r0, r1, colour):
        """A thick line from a to b whose radius runs from r0 to r1."""
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        r = max(r0, r1)

        def test(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            rr = r0 + (r1 - r0) * t
            return px * px + py * py <= rr * rr
        self.add((min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), test, colour)

    def colour_at(self, x, y):
        c = self.background(x, y)
        # The background's transparent parts clip everything over them.
        if len(c) == 4 and c[3] == 0:
            return c
        for (x0, y0, x1, y1), test, colour in self.shapes:
            if x0 <= x <= x1 and y0 <= y <= y1 and test(x, y):
                c = colour if len(colour) == 4 else colour + (255,)
        return c

    def render(self, w, h, samples=2):
        offsets = [((i + 0.5) / samples, (j + 0.5) / samples) for i in range(samples) for j in range(samples)]

        def pixel(x, y):
            acc = [0.0, 0.0, 0.0, 0.0]
            for ox, oy in offsets:
                c = self.colour_at(x + ox, y + oy)
                a = c[3] / 255.0
                acc[0] += c[0] * a
                acc[1] += c[1] * a
                acc[2] += c[2] * a
                acc[3] += a
            n = len(offsets)
            if acc[3] == 0:
                return (0, 0, 0, 0)
            return (int(round(acc[0] / acc[3])), int(round(acc[1] / acc[3])), int(round(acc[2] / acc[3])),
                    int(round(255 * acc[3] / n)))
        return pngfile.encode(w, h, pixel)


def disc_background(size, inner, outer, ring):
    c = size / 2

    def bg(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 2:
            return (0, 0, 0, 0)
        if d > c - 16:
            return ring + (255,)
        return tuple(int(v) for v in mix(inner, outer, d / (c - 16))) + (255,)
    return bg


def sauropod(s, ox, oy, k, body, dark):
    """A long-necked dinosaur facing right, `k` units per 100 px."""
    def p(x, y):
        return ox + x * k, oy + y * k
    s.capsule(*p(-60, 10), *p(-150, 40), 26 * k, 6 * k, body)      # tail
    for lx in (-40, -15, 20, 45):
        s.capsule(*p(lx, 20), *p(lx, 75), 13 * k, 12 * k, dark if lx in (-15, 45) else body)
    s.ellipse(*p(0, 10), 70 * k, 42 * k, body)                       # body
    s.capsule(*p(45, -5), *p(95, -110), 22 * k, 13 * k, body)        # neck
    s.ellipse(*p(108, -118), 24 * k, 15 * k, body)                   # head
    s.circle(*p(114, -123), 4 * k, (30, 30, 30))                     # eye


def dinosaurs_icon(size=300):
    s = Scene(disc_background(size, (170, 226, 120), (60, 150, 70), (255, 196, 60)))
    s.circle(215, 80, 34, (255, 230, 120))
    s.polygon([(30, 230), (110, 150), (190, 230)], (96, 120, 60))
    sauropod(s, 135, 175, 0.85, (44, 110, 60), (30, 84, 44))
    s.rect(20, 232, 280, 300, (120, 90, 50))
    return s.render(size, size)


def ocean_icon(size=300):
    s = Scene(disc_background(size, (120, 210, 240), (20, 90, 170), (255, 255, 255)))
    s.ellipse(150, 155, 78, 46, (255, 150, 50))
    s.polygon([(80, 155), (30, 110), (30, 200)], (240, 120, 40))
    s.polygon([(140, 112), (170, 80), (190, 118)], (240, 120, 40))
    for x in (130, 165):
        s.ellipse(x, 155, 8, 40, (255, 255, 255))
    s.circle(200, 145, 10, (255, 255, 255))
    s.circle(202, 145, 5, (20, 30, 60))
    for cx, cy, r in ((225, 95, 10), (245, 65, 7), (232, 40, 5)):
        s.circle(cx, cy, r, (230, 250, 255))
    s.polygon([(40, 270), (70, 200), (100, 270)], (40, 160, 90))
    s.polygon([(200, 280), (225, 215), (250, 280)], (40, 160, 90))
    return s.render(size, size)


def generic_icon(size=256):
    c = (size - 1) / 2
    s = Scene(disc_background(size, (120, 80, 200), (70, 40, 140), (255, 200, 64)))
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 92 if i % 2 == 0 else 38
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    s.polygon(points, (255, 200, 64))
    return s.render(size, size)


def dinosaurs_gameplay(w=1080, h=1920):
    sky_top, sky_low = (255, 190, 120), (150, 210, 150)

    def bg(x, y):
        return tuple(int(v) for v in mix(sky_top, sky_low, y / (h * 0.7))) + (255,)
    s = Scene(bg)
    s.circle(820, 300, 120, (255, 236, 160))
    s.polygon([(0, 1250), (260, 900), (520, 1250)], (120, 100, 90))          # volcano
    s.polygon([(210, 967), (260, 900), (310, 967)], (230, 90, 50))
    s.ellipse(300, 820, 60, 40, (200, 190, 180, 200))
    s.ellipse(360, 760, 70, 46, (210, 200, 190, 160))
    s.ellipse(260, 1500, 700, 330, (80, 150, 70))                            # hills
    s.ellipse(900, 1560, 600, 300, (60, 130, 60))
    sauropod(s, 820, 1300, 1.4, (50, 105, 60), (36, 84, 46))
    s.rect(0, 1650, w, h, (110, 80, 50))                                     # ground
    for i, x in enumerate(range(40, w, 180)):
        top = 1560 + (i % 3) * 30
        s.capsule(x, 1700, x + 10, top, 12, 6, (40, 120, 50))
        s.ellipse(x + 10, top, 60, 22, (50, 150, 60))
    return s.render(w, h, samples=1)


def dinosaurs_popup(w=900, h=1540):
    top, low = (252, 244, 220), (214, 236, 196)
    radius = 40

    def bg(x, y):
        cx = min(max(x, radius), w - radius)
        cy = min(max(y, radius), h - radius)
        if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in mix(top, low, y / h)) + (255,)
    s = Scene(bg)
    # Faint footprints along the card's lower half.
    for i in range(6):
        fx, fy = 120 + i * 130, 1380 - (i % 2) * 70
        s.ellipse(fx, fy, 26, 34, (196, 214, 176))
        for t in (-1, 0, 1):
            s.ellipse(fx + t * 22, fy - 44, 9, 16, (196, 214, 176))
    for x, y in ((80, 120), (820, 200), (70, 700), (840, 760)):
        s.capsule(x, y + 80, x, y - 60, 8, 3, (170, 210, 150))
        for t in range(4):
            s.ellipse(x - 26, y - 40 + t * 36, 24, 9, (170, 210, 150))
            s.ellipse(x + 26, y - 40 + t * 36, 24, 9, (170, 210, 150))
    return s.render(w, h, samples=1)


def picture_scene(sky=(190, 230, 250), ground=(150, 200, 110)):
    def bg(x, y):
        return (sky if y < 200 else ground) + (255,)
    return Scene(bg)


def triceratops(w=480, h=280):
    s = picture_scene()
    body, dark = (110, 150, 90), (80, 115, 65)
    s.capsule(150, 170, 60, 190, 30, 6, body)
    for lx in (170, 200, 280, 305):
        s.capsule(lx, 190, lx, 250, 15, 14, dark if lx in (200, 305) else body)
    s.ellipse(235, 170, 100, 60, body)
    s.ellipse(350, 130, 55, 70, (200, 140, 90))       # frill
    s.ellipse(370, 165, 48, 34, body)                 # head
    s.polygon([(395, 140), (455, 100), (402, 160)], (245, 240, 225))
    s.polygon([(365, 120), (420, 70), (378, 138)], (245, 240, 225))
    s.polygon([(410, 170), (448, 160), (412, 182)], (245, 240, 225))
    s.circle(378, 152, 5, (30, 30, 30))
    return s.render(w, h)


def ankylosaurus(w=480, h=280):
    s = picture_scene((250, 220, 170), (190, 170, 110))
    body, dark = (150, 120, 80), (110, 86, 56)
    s.capsule(150, 180, 50, 170, 22, 8, body)
    s.circle(45, 168, 24, dark)                       # the club
    for lx in (180, 210, 290, 320):
        s.capsule(lx, 190, lx, 245, 15, 14, dark if lx in (210, 320) else body)
    s.ellipse(250, 175, 120, 55, body)
    for i in range(7):
        x = 150 + i * 33
        s.polygon([(x - 12, 135), (x, 108), (x + 12, 135)], (230, 220, 190))
    s.ellipse(385, 185, 38, 26, body)
    s.circle(395, 178, 4, (30, 30, 30))
    return s.render(w, h)


def parasaurolophus(w=480, h=280):
    s = picture_scene((200, 225, 255), (120, 180, 120))
    body, dark = (90, 130, 170), (66, 100, 136)
    s.capsule(170, 160, 50, 200, 26, 5, body)
    s.capsule(220, 180, 215, 250, 18, 14, dark)
    s.capsule(260, 180, 262, 250, 18, 14, body)
    s.ellipse(240, 150, 75, 55, body)
    s.capsule(290, 120, 330, 70, 20, 14, body)        # neck
    s.ellipse(350, 68, 32, 20, body)
    s.capsule(340, 58, 250, 20, 10, 8, (240, 150, 60))  # the crest
    s.circle(356, 62, 4, (30, 30, 30))
    return s.render(w, h)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    served = os.path.join(root, "backend", "content", "trivia")
    files = {
        os.path.join(served, "icons", "dinosaurs.png"): dinosaurs_icon,
        os.path.join(served, "icons", "ocean_life.png"): ocean_icon,
        os.path.join(served, "backgrounds", "dinosaurs_gameplay.png"): dinosaurs_gameplay,
        os.path.join(served, "backgrounds", "dinosaurs_popup.png"): dinosaurs_popup,
        os.path.join(served, "category_promos", "Dinosaurs", "DINO-0001.jpg"): triceratops,
        os.path.join(served, "category_promos", "Dinosaurs", "DINO-FTUXPIC-01.jpg"): ankylosaurus,
        os.path.join(served, "category_promos", "Dinosaurs", "DINO-0011.jpg"): parasaurolophus,
        os.path.join(root, "content", "trivia", "promo", "generic_icon.png"): generic_icon,
    }
    for path, draw in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
