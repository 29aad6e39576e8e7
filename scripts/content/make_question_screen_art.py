#!/usr/bin/env python3
"""Draws the question screen's pictures into content/game/Zorbalee/UI/QuestionScreen/:
the three screen borders, the three chests, the two result banners, the
answer button face, the powerup faces, the reroll's circular arrow and the extra-life hearts.
Standard library only; the output is the same on every run.
Usage: scripts/content/make_question_screen_art.py [content root]
"""
import math
import os
import sys

import pngfile
import shapes


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(w * 4) for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x * 4:x * 4 + 4] = bytes(c)

    def rect(self, x0, y0, x1, y1, c, radius=0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if radius:
                    cx = min(max(x, x0 + radius), x1 - 1 - radius)
                    cy = min(max(y, y0 + radius), y1 - 1 - radius)
                    if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
                        continue
                self.put(x, y, c)

    def blend(self, x, y, c, cover):
        # Paints colour c over the pixel with the given coverage (0..1).
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        row = self.rows[y]
        a = c[3] / 255.0 * cover
        da = row[x * 4 + 3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            row[x * 4 + i] = int(round((c[i] * a + row[x * 4 + i] * da * (1 - a)) / out_a))
        row[x * 4 + 3] = int(round(out_a * 255))

    def shape(self, inside, c, box=None, samples=4):
        # Fills every pixel by the share of its sample points inside(x, y) holds for.
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        step = 1.0 / samples
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                self.blend(x, y, c, hits / (samples * samples))

    def bytes(self):
        return pngfile.encode_rows(self.w, self.h, self.rows)


class Frame:
    """A screen-sized picture drawn a row at a time: anti-aliased rounded boxes
    and discs composited over each other, fast enough for 1080 x 1920."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(w * 4) for _ in range(h)]

    def _blend(self, row, x, c, cover):
        # Straight-alpha "over" of colour c at the given coverage (0..1).
        a = c[3] * cover / 255.0
        if a <= 0:
            return
        i = x * 4
        da = row[i + 3] / 255.0
        oa = a + da * (1 - a)
        for k in range(3):
            row[i + k] = int(round((c[k] * a + row[i + k] * da * (1 - a)) / oa))
        row[i + 3] = int(round(oa * 255))

    def _erase(self, row, x, cover):
        i = x * 4
        row[i + 3] = int(round(row[i + 3] * (1 - cover)))
        if row[i + 3] == 0:
            row[i:i + 4] = bytes(4)

    def box(self, x0, y0, x1, y1, radius, c=None):
        """Fills (or, without a colour, clears) a rounded box; integer edges."""
        solid = None if c is None else bytes(c) * (x1 - x0)
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.rows[y]
            cy = y + 0.5
            if y0 + radius <= y < y1 - radius:
                lo, hi = x0, x1
            else:
                # Corner rows: the span between the arcs, edge pixels by coverage.
                ay = (y0 + radius) if y < y0 + radius else (y1 - radius)
                lo, hi = x1, x0
                for x in list(range(x0, x0 + radius)) + list(range(x1 - radius, x1)):
                    ax = (x0 + radius) if x < x0 + radius else (x1 - radius)
                    d = ((x + 0.5 - ax) ** 2 + (cy - ay) ** 2) ** 0.5
                    cover = min(1.0, max(0.0, radius - d + 0.5))
                    if cover >= 1:
                        lo, hi = min(lo, x), max(hi, x + 1)
                    elif cover > 0:
                        if c is None:
                            self._erase(row, x, cover)
                        else:
                            self._blend(row, x, c, cover)
                lo, hi = min(lo, x0 + radius), max(hi, x1 - radius)
            if c is None:
                row[lo * 4:hi * 4] = bytes((hi - lo) * 4)
            elif c[3] == 255:
                row[lo * 4:hi * 4] = solid[:(hi - lo) * 4]
            else:
                for x in range(lo, hi):
                    self._blend(row, x, c, 1.0)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            if not 0 <= y < self.h:
                continue
            row = self.rows[y]
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if 0 <= x < self.w:
                    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                    self._blend(row, x, c, min(1.0, max(0.0, r - d + 0.5)))

    def bytes(self):
        return pngfile.encode_rows(self.w, self.h, self.rows)


# The question screen's frame is shown over the whole reference canvas.
SCREEN_W, SCREEN_H = 1080, 1920
RIM = 44          # width of the coloured rim; the template slices 30 pixels of it
BULB_STEP = 72    # bulb spacing along the rim


def border(outer, inner, dots):
    # A frame with a coloured rim, an inner line and light bulbs along it; the
    # middle stays clear.
    w, h = SCREEN_W, SCREEN_H
    c = Frame(w, h)
    c.box(0, 0, w, h, 72, outer)
    c.box(RIM - 14, RIM - 14, w - RIM + 14, h - RIM + 14, 48, inner)
    c.box(RIM, RIM, w - RIM, h - RIM, 36)
    glow = dots[:3] + (dots[3] // 3,)
    along = RIM // 2 - 7  # the middle of the outer band
    for (length, place) in ((w, lambda t: ((t, along), (t, h - along))),
                            (h, lambda t: ((along, t), (w - along, t)))):
        count = (length - 2 * 96) // BULB_STEP
        start = (length - count * BULB_STEP) / 2
        for i in range(count + 1):
            for (x, y) in place(start + i * BULB_STEP):
                c.disc(x, y, 10, glow)
                c.disc(x, y, 6.5, dots)
    # One bulb in each corner, on the rim's arc.
    corner = 72 - (72 - along) * 0.7071
    for (x, y) in ((corner, corner), (w - corner, corner), (corner, h - corner), (w - corner, h - corner)):
        c.disc(x, y, 12, glow)
        c.disc(x, y, 8, dots)
    return c


# Drawn on a 160 x 128 grid and scaled to 250 x 200, the size the
# loss-aversion popup shows it at (the question screen shows it smaller).
def chest(body, band, lock, scale=250 / 160):
    c = Canvas(250, 200)

    def rect(x0, y0, x1, y1, colour, radius=0):
        c.rect(round(x0 * scale), round(y0 * scale), round(x1 * scale), round(y1 * scale), colour,
               round(radius * scale))

    rect(8, 20, 152, 60, band, 18)      # lid
    rect(14, 26, 146, 56, body, 14)
    rect(8, 56, 152, 124, band, 10)     # box
    rect(14, 62, 146, 118, body, 6)
    rect(30, 20, 44, 124, band)         # straps
    rect(116, 20, 130, 124, band)
    rect(66, 46, 94, 80, lock, 6)       # lock plate
    rect(76, 58, 84, 70, band, 3)
    return c


# The banner and the button face are sliced with 60-pixel borders: every
# curve lies inside them, so the stretched middle rows and columns are even.
def banner(fill, rim):
    c = Frame(256, 130)
    c.box(0, 0, 256, 130, 56, rim)
    c.box(8, 8, 248, 122, 48, fill)
    c.box(40, 20, 216, 34, 7, (255, 255, 255, 70))
    return c


def button():
    c = Frame(256, 160)
    c.box(0, 10, 256, 160, 48, (190, 190, 190, 255))
    c.box(0, 0, 256, 150, 48, (246, 246, 246, 255))
    c.box(24, 14, 232, 30, 8, (255, 255, 255, 255))
    return c


def powerup_face(fill, rim, shine):
    # A round button face shown at 150 x 150: a rim, a lighter upper half and a
    # soft highlight, drawn at its shown size.
    n = 150
    c = Canvas(n, n)
    r = n / 2.0

    def disc(cx, cy, radius):
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    c.shape(disc(r, r + 3, r - 1), (0, 0, 0, 70))           # drop shadow
    c.shape(disc(r, r, r - 4), rim)
    c.shape(disc(r, r, r - 13), fill)
    inner = disc(r, r, r - 13)
    c.shape(lambda x, y: inner(x, y) and y < r - 6, shine)   # lighter upper half
    c.shape(lambda x, y: (x - r * 0.72) ** 2 / 1.6 + (y - r * 0.52) ** 2 <= 12 ** 2,
            (255, 255, 255, 120))                            # highlight
    return c


def reroll_icon():
    # Two arrows chasing each other round a circle, shown at 90 x 90.
    n = 90
    c = Canvas(n, n)
    cx = cy = n / 2.0
    outer, inner = 36.0, 24.5
    white = (255, 255, 255, 255)

    def angle(x, y):
        return math.degrees(math.atan2(cy - y, x - cx)) % 360

    def arc(start, end):
        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if not inner * inner <= d2 <= outer * outer:
                return False
            a = (angle(x, y) - start) % 360
            return a <= (end - start) % 360
        return inside

    def head(at):
        # A triangle at the arc's end, pointing along the clockwise direction.
        t = math.radians(at)
        mid = (inner + outer) / 2.0
        px, py = cx + mid * math.cos(t), cy - mid * math.sin(t)
        nx, ny = math.cos(t), -math.sin(t)                   # outwards
        tx, ty = math.sin(t), math.cos(t)                    # clockwise on screen
        w = 14.0
        pts = [(px + nx * w, py + ny * w), (px - nx * w, py - ny * w), (px + tx * 16, py + ty * 16)]
        return lambda x, y: shapes.inside_polygon(x, y, pts)

    for start in (20, 200):
        a, h = arc(start + 10, start + 150), head(start + 10)
        c.shape(lambda x, y, a=a, h=h: a(x, y) or h(x, y), white)
    return c


def _in_heart(x, y, size):
    # The classic implicit heart (u within +-1.14, v from -1 to 1.22),
    # centred in a size x size box with a small margin all round.
    u = (x / size - 0.5) * 2.5
    v = (0.5 - y / size) * 2.5 + 0.11
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def _crack_x(y, size):
    # A zigzag from top to bottom, a little left of the middle.
    t = y / size
    zig = [0.50, 0.44, 0.56, 0.46, 0.54, 0.48]
    i = min(len(zig) - 2, int(t * (len(zig) - 1)))
    f = t * (len(zig) - 1) - i
    return size * (zig[i] + (zig[i + 1] - zig[i]) * f)


def heart(fill, shine, broken=False, size=200):
    """The extra-life heart; broken, it splits along a crack and greys out."""
    c = Canvas(size, size)
    gap = size * 0.035

    def inside(x, y):
        if not _in_heart(x, y, size):
            return False
        if broken:
            cx = _crack_x(y, size)
            return abs(x - cx) > gap
        return True

    c.shape(inside, fill)
    c.shape(lambda x, y: inside(x, y) and (x - size * 0.33) ** 2 + (y - size * 0.3) ** 2 < (size * 0.09) ** 2, shine)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    out = os.path.join(root, "game", "Zorbalee", "UI", "QuestionScreen")
    os.makedirs(out, exist_ok=True)
    art = {
        "border_normal": border((84, 70, 190, 255), (128, 112, 235, 255), (255, 255, 255, 200)),
        "border_final": border((222, 160, 30, 255), (255, 214, 90, 255), (255, 250, 220, 255)),
        "border_quizshow": border((40, 150, 170, 255), (90, 210, 220, 255), (255, 255, 255, 220)),
        "chest_wooden": chest((150, 96, 50, 255), (96, 58, 28, 255), (200, 200, 200, 255)),
        "chest_silver": chest((196, 204, 214, 255), (120, 130, 146, 255), (250, 250, 255, 255)),
        "chest_golden": chest((250, 200, 60, 255), (190, 130, 20, 255), (255, 245, 200, 255)),
        "banner_correct": banner((57, 200, 140, 255), (30, 130, 90, 255)),
        "banner_incorrect": banner((240, 80, 110, 255), (160, 40, 70, 255)),
        "answer_button": button(),
        "powerup_face_hint": powerup_face((255, 138, 61, 255), (196, 84, 26, 255), (255, 170, 96, 255)),
        "powerup_face_reroll": powerup_face((48, 178, 206, 255), (24, 112, 140, 255), (96, 206, 228, 255)),
        "icon_reroll": reroll_icon(),
        "heart_full": heart((232, 70, 86, 255), (255, 170, 180, 255)),
        "heart_broken": heart((150, 140, 176, 255), (200, 194, 220, 255), broken=True),
    }
    for name, canvas in art.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.bytes())


if __name__ == "__main__":
    main()
