#!/usr/bin/env python3
"""Draws the offers' pictures into content/UI/Offers/, each at the size its
window shows it on the 1080 x 1920 canvas:

- chest.png (360 x 300): the starter pack's treasure chest, lid open on coins.
- chest_icon.png (96 x 96): the same chest for the lobby's starter pack pill.
- coin_stack.png (300 x 240): three stacks of gold coins.
- gem_pile.png (300 x 240): a pile of cut gems.
- sale_ribbon.png (260 x 84): a red ribbon with notched ends; the gem sale
  writes "50%" on it.
- value_ribbon.png (420 x 84): the same ribbon, long enough for the low-price
  pack's "5X VALUE!".
- pig_filling.png, pig_nearly_full.png, pig_full.png (320 x 272): the gem
  piggy bank's pig with its belly window of gems low, high and brimming (the
  full one with a gold rim); pig_*_icon.png (160 x 136) the same for its button.
- heart_has_life.png, heart_no_life.png (200 x 180): the double lives offer's
  heart, red and full, or grey and empty.
- free_ticket.png (420 x 260): Free Friday's golden entry ticket with a star,
  slightly tilted.
- hourglass.png (200 x 260): a gold-framed hourglass running out, for the
  FOMO pack's short offer.
- star_pig.png (360 x 300): the star piggy bank's pig, a coin slot on its back;
  star_pig_flash.png (360 x 300) its white silhouette, faded over it when stars
  land; golden_star.png (150 x 150) the shaded gold star worn on its side.
- progressive_coins_1/2/3.png, progressive_gems_1/2/3.png (300 x 240): the
  progressive sale's tier pictures, a small, a medium and a large pile.
- gift_closed.png (420 x 420), gift_open.png (420 x 364): the progress
  window's gift, wrapped with a bow, and opened with its lid off and a glow;
  the closed one shows smaller under the bar and at this size once risen.
- gift_box.png, gift_box_open.png (240 x 240): the appreciation pack's gift
  box, closed with a bow or open with coins rising; gift_icon.png (76 x 76)
  the closed box for the freebies pill.
- freebies_coins.png, freebies_gems.png, freebies_coins_gems.png (140 x 120):
  the freebies rows' reward icons.
- coin_pig.png (360 x 300): the coin piggy bank's golden pig, a coin in its
  slot and two more at its feet; coin_pig_flash.png (360 x 300) its white
  silhouette; bank_full_badge.png (200 x 200) the red burst that marks a full
  bank (its window writes "FULL" on it).

Shapes are in pixels of the picture; each pixel is the average of a few
samples, so edges are smooth. Only the standard library is used; the output
is the same on every run.
Usage: scripts/content/make_offer_art.py [content root [picture names...]]
"""
import os
import sys

import pngfile

SAMPLES = 3


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1, radius=0.0):
    def hit(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return hit


def polygon(points):
    def hit(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside
    return hit


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def scaled(layers, k, dy):
    """The layers of a picture drawn for another size, scaled by `k` and moved down by `dy`."""
    return [(colour, (lambda s: lambda x, y: s(x / k, (y - dy) / k))(shape)) for colour, shape in layers]


def render(width, height, layers):
    """Layers of (colour, shape): the last shape covering a sample paints it."""
    def pixel(x, y):
        r = g = b = a = 0
        for j in range(SAMPLES):
            for i in range(SAMPLES):
                u = x + (i + 0.5) / SAMPLES
                v = y + (j + 0.5) / SAMPLES
                hit = None
                for colour, shape in layers:
                    if shape(u, v):
                        hit = colour
                if hit:
                    r += hit[0]; g += hit[1]; b += hit[2]; a += 1
        if a == 0:
            return (0, 0, 0, 0)
        return (round(r / a), round(g / a), round(b / a), round(255 * a / (SAMPLES * SAMPLES)))
    return pngfile.encode(width, height, pixel)


GOLD = (255, 200, 40)
GOLD_LIGHT = (255, 226, 120)
GOLD_DARK = (201, 132, 16)
WOOD = (150, 84, 40)
WOOD_DARK = (102, 54, 24)
WOOD_LIGHT = (186, 112, 58)


def coin(cx, cy, rx, ry, depth):
    """A coin seen from above at an angle: rim, edge and face."""
    return [
        (GOLD_DARK, ellipse(cx, cy + depth, rx, ry)),
        (GOLD_DARK, rect(cx - rx, cy, cx + rx, cy + depth)),
        (GOLD, ellipse(cx, cy, rx, ry)),
        (GOLD_LIGHT, ellipse(cx - rx * 0.1, cy - ry * 0.1, rx * 0.62, ry * 0.58)),
        (GOLD, ellipse(cx, cy, rx * 0.5, ry * 0.45)),
    ]


def chest_layers():
    # Drawn for 360 x 300.
    layers = []
    # The open lid behind the coins.
    layers.append((WOOD_DARK, rect(52, 30, 308, 130, 40)))
    layers.append((WOOD, rect(62, 40, 298, 128, 34)))
    layers.append((GOLD_DARK, rect(100, 30, 126, 130)))
    layers.append((GOLD_DARK, rect(234, 30, 260, 130)))
    # The heap of coins in the open chest.
    for cx, cy in [(120, 132), (180, 118), (240, 132), (150, 146), (210, 146), (180, 150)]:
        layers += coin(cx, cy, 40, 18, 8)
    # The body.
    layers.append((WOOD_DARK, rect(36, 148, 324, 290, 22)))
    layers.append((WOOD, rect(46, 158, 314, 280, 16)))
    layers.append((WOOD_LIGHT, rect(46, 158, 314, 180, 10)))
    for y in (206, 246):
        layers.append((WOOD_DARK, rect(46, y, 314, y + 4)))
    # Gold bands and corners.
    layers.append((GOLD_DARK, rect(36, 148, 324, 170, 10)))
    layers.append((GOLD, rect(40, 150, 320, 166, 8)))
    layers.append((GOLD_DARK, rect(96, 148, 130, 290, 6)))
    layers.append((GOLD, rect(100, 150, 126, 288, 5)))
    layers.append((GOLD_DARK, rect(230, 148, 264, 290, 6)))
    layers.append((GOLD, rect(234, 150, 260, 288, 5)))
    # The lock plate with its keyhole.
    layers.append((GOLD_DARK, rect(152, 176, 208, 240, 10)))
    layers.append((GOLD, rect(156, 180, 204, 236, 8)))
    layers.append((WOOD_DARK, circle(180, 200, 8)))
    layers.append((WOOD_DARK, polygon([(175, 202), (185, 202), (189, 224), (171, 224)])))
    # A glint on the coins.
    layers.append(((255, 255, 255), polygon([(176, 96), (180, 84), (184, 96), (196, 100), (184, 104), (180, 116),
                                             (176, 104), (164, 100)])))
    return layers


def coin_stack_layers():
    # Drawn for 300 x 240: three stacks, the middle one tallest.
    layers = []
    for cx, base, count in [(80, 200, 6), (220, 200, 5), (150, 212, 8)]:
        for k in range(count):
            layers += coin(cx, base - k * 22, 62, 24, 12)
    return layers


def gem(cx, cy, w, h, base, light, dark):
    """A cut gem: a crown of light facets over a pointed pavilion."""
    top = cy - h * 0.45
    girdle = cy - h * 0.12
    tip = cy + h * 0.55
    return [
        (dark, polygon([(cx - w / 2, girdle), (cx + w / 2, girdle), (cx, tip)])),
        (base, polygon([(cx - w / 2, girdle), (cx - w * 0.16, girdle), (cx, tip)])),
        (base, polygon([(cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w / 2, girdle), (cx - w / 2, girdle)])),
        (light, polygon([(cx - w * 0.3, top), (cx + w * 0.05, top), (cx - w * 0.1, girdle), (cx - w / 2, girdle)])),
        (light, polygon([(cx + w * 0.12, top), (cx + w * 0.3, top), (cx + w * 0.18, girdle), (cx + w * 0.02, girdle)])),
    ]


def gem_pile_layers():
    # Drawn for 300 x 240.
    blue = ((40, 150, 235), (150, 215, 255), (20, 90, 175))
    purple = ((160, 80, 225), (215, 170, 255), (100, 40, 160))
    green = ((40, 190, 140), (150, 240, 205), (20, 120, 90))
    layers = []
    for cx, cy, w, colours in [(84, 150, 110, purple), (216, 150, 110, green), (150, 110, 130, blue),
                               (96, 190, 100, blue), (204, 190, 100, purple), (150, 178, 120, green)]:
        layers += gem(cx, cy, w, w * 0.9, *colours)
    layers.append(((255, 255, 255), polygon([(150, 48), (154, 62), (168, 66), (154, 70), (150, 84), (146, 70),
                                             (132, 66), (146, 62)])))
    return layers


def ribbon_layers(width):
    """A band of `width` x 84 with notched tails."""
    red, dark = (232, 56, 48), (160, 28, 28)
    w = width
    return [
        (dark, polygon([(0, 22), (40, 22), (40, 82), (0, 82), (16, 52)])),
        (dark, polygon([(w, 22), (w - 40, 22), (w - 40, 82), (w, 82), (w - 16, 52)])),
        (red, rect(22, 4, w - 22, 70, 8)),
        ((250, 110, 96), rect(30, 10, w - 30, 20, 5)),
    ]


PINK = (246, 150, 180)
PINK_DARK = (214, 104, 142)
PINK_LIGHT = (255, 196, 214)
GEM_BLUE = (70, 170, 255)
GEM_LIGHT = (170, 225, 255)
INK = (60, 30, 50)


def pig_layers(fill):
    """The pig for 320 x 272; `fill` is the share of its belly window holding gems."""
    layers = [
        (PINK_DARK, rect(84, 196, 120, 254, 12)),
        (PINK_DARK, rect(200, 196, 236, 254, 12)),
        (PINK_DARK, polygon([(96, 56), (120, 14), (146, 58)])),
        (PINK_DARK, ellipse(160, 144, 128, 100)),
        (PINK, ellipse(160, 140, 122, 94)),
        (PINK_LIGHT, ellipse(130, 104, 54, 30)),
        (PINK_DARK, ellipse(284, 138, 26, 30)),
        (PINK_LIGHT, ellipse(284, 138, 20, 24)),
        (INK, ellipse(278, 132, 4, 7)),
        (INK, ellipse(290, 132, 4, 7)),
        (INK, circle(236, 104, 9)),
        (PINK_DARK, polygon([(58, 130), (30, 118), (40, 140), (24, 150), (58, 146)])),
        (INK, rect(134, 52, 186, 60, 4)),
    ]
    # The belly window: dark glass with gems up to the fill line.
    x0, y0, x1, y1 = 96, 112, 224, 200
    layers.append((GOLD if fill >= 1 else PINK_DARK, rect(x0 - 6, y0 - 6, x1 + 6, y1 + 6, 18)))
    layers.append(((52, 40, 84), rect(x0, y0, x1, y1, 14)))
    top = y1 - (y1 - y0) * fill
    window = rect(x0, y0, x1, y1, 14)
    layers.append((GEM_BLUE, both(window, lambda x, y: y >= top)))
    for gx in range(x0 + 14, x1, 28):
        for gy in range(int(y1) - 14, int(top) - 1, -24):
            layers.append((GEM_LIGHT, both(window, polygon([(gx, gy - 8), (gx + 8, gy), (gx, gy + 8), (gx - 8, gy)]))))
    return layers


def heart_layers(colour, dark, light):
    """A heart for 200 x 180."""
    heart = lambda k: (lambda x, y: (lambda u, v: (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0)(
        (x - 100) / (78 * k), (90 - y) / (78 * k) + 0.1))
    return [
        (dark, heart(1.0)),
        (colour, heart(0.9)),
        (light, ellipse(66, 60, 18, 12)),
    ]


def star(cx, cy, outer, inner, points=5):
    import math
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def tilted(layers, cx, cy, degrees):
    """The layers turned by `degrees` around (cx, cy)."""
    import math
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))

    def turn(shape):
        return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
    return [(colour, turn(shape)) for colour, shape in layers]


def ticket_layers():
    # Drawn for 420 x 260: the ticket body with round notches on both sides.
    x0, y0, x1, y1 = 50, 50, 370, 210
    notch = 26
    def body(inset, radius):
        shape = rect(x0 + inset, y0 + inset, x1 - inset, y1 - inset, radius)
        left = circle(x0, (y0 + y1) / 2, notch + inset)
        right = circle(x1, (y0 + y1) / 2, notch + inset)
        return lambda x, y: shape(x, y) and not left(x, y) and not right(x, y)
    layers = [
        (GOLD_DARK, body(0, 18)),
        (GOLD, body(8, 12)),
        (GOLD_LIGHT, both(body(8, 12), rect(x0, y0, x1, y0 + 34))),
    ]
    # The stub's perforation.
    for k in range(8):
        y = y0 + 16 + k * 18
        layers.append((GOLD_DARK, circle(292, y, 4)))
    # The star on the main part, and a small one on the stub.
    layers.append((GOLD_DARK, star(170, 132, 62, 27)))
    layers.append(((255, 255, 255), star(170, 128, 52, 22)))
    layers.append((GOLD_DARK, star(322, 130, 17, 8)))
    layers.append(((255, 80, 72), circle(118, 86, 8)))
    layers.append(((255, 80, 72), circle(226, 182, 8)))
    return tilted(layers, 210, 130, -8)




def hourglass_layers():
    # Drawn for 200 x 260: caps, two posts, the glass with sand running down.
    glass = (205, 235, 255)
    sand, sand_dark = (247, 190, 70), (214, 146, 36)
    layers = []
    # The glass: two bulbs meeting at a narrow neck.
    layers.append(((150, 190, 220), polygon([(46, 36), (154, 36), (150, 70), (108, 128), (108, 132), (150, 190),
                                             (154, 224), (46, 224), (50, 190), (92, 132), (92, 128), (50, 70)])))
    layers.append((glass, polygon([(52, 40), (148, 40), (144, 70), (104, 128), (104, 132), (144, 190),
                                   (148, 220), (52, 220), (56, 190), (96, 132), (96, 128), (56, 70)])))
    # Little sand left on top, a heap below and the falling thread.
    layers.append((sand, polygon([(76, 92), (124, 92), (104, 122), (96, 122)])))
    layers.append((sand, polygon([(56, 220), (144, 220), (136, 196), (100, 170), (64, 196)])))
    layers.append((sand_dark, polygon([(56, 220), (144, 220), (140, 210), (60, 210)])))
    layers.append((sand, rect(98, 120, 102, 178)))
    # A shine on the glass.
    layers.append(((255, 255, 255), polygon([(62, 48), (72, 48), (68, 70), (60, 76)])))
    layers.append(((255, 255, 255), polygon([(64, 198), (70, 194), (66, 214), (60, 214)])))
    # The posts and the caps.
    for x in (30, 158):
        layers.append((GOLD_DARK, rect(x, 30, x + 12, 230, 5)))
        layers.append((GOLD, rect(x + 2, 32, x + 9, 228, 3)))
    for y in (12, 224):
        layers.append((WOOD_DARK, rect(18, y, 182, y + 26, 10)))
        layers.append((WOOD, rect(22, y + 3, 178, y + 22, 8)))
        layers.append((WOOD_LIGHT, rect(26, y + 5, 174, y + 10, 3)))
    return layers


def star_pig_body(colour_of):
    """The star bank's pig for 360 x 300; `colour_of(part)` paints each part."""
    return [
        (colour_of(PINK_DARK), rect(96, 214, 136, 282, 14)),
        (colour_of(PINK_DARK), rect(224, 214, 264, 282, 14)),
        (colour_of(PINK_DARK), polygon([(110, 70), (136, 22), (166, 72)])),
        (colour_of(PINK_DARK), polygon([(196, 72), (226, 26), (246, 78)])),
        (colour_of(PINK_DARK), ellipse(180, 160, 142, 112)),
        (colour_of(PINK), ellipse(180, 156, 136, 106)),
        (colour_of(PINK_LIGHT), ellipse(142, 112, 62, 32)),
        (colour_of(PINK_DARK), ellipse(316, 156, 30, 34)),
        (colour_of(PINK_LIGHT), ellipse(316, 156, 23, 27)),
        (colour_of(INK), ellipse(309, 150, 4, 8)),
        (colour_of(INK), ellipse(323, 150, 4, 8)),
        (colour_of(INK), circle(266, 118, 10)),
        (colour_of((255, 255, 255)), circle(269, 114, 3)),
        (colour_of(PINK_DARK), polygon([(44, 146), (14, 132), (26, 156), (8, 168), (44, 164)])),
        # The coin slot on its back, a coin half way in.
        (colour_of(GOLD_DARK), rect(150, 48, 214, 62, 6)),
        (colour_of(GOLD), ellipse(182, 44, 22, 10)),
        (colour_of(INK), rect(152, 54, 212, 60, 3)),
    ]


def star_pig_layers():
    return star_pig_body(lambda colour: colour)


def star_pig_flash_layers():
    return star_pig_body(lambda colour: (255, 255, 255))


def golden_star_layers():
    # Drawn for 150 x 150: a dark rim, the gold face and a light facet.
    return [
        (GOLD_DARK, star(75, 78, 72, 32)),
        (GOLD, star(75, 76, 62, 27)),
        (GOLD_LIGHT, both(star(75, 76, 62, 27), polygon([(75, 0), (75, 76), (0, 40)]))),
        ((255, 255, 255), circle(62, 62, 6)),
    ]


def coin_pile_layers(tier):
    """Coins for 300 x 240: one short stack, two stacks and a heap, three stacks on a heap."""
    layers = []
    if tier >= 3:
        for cx, cy in [(70, 206), (230, 206), (110, 214), (190, 214), (150, 220)]:
            layers += coin(cx, cy, 52, 20, 10)
    stacks = {1: [(150, 212, 4)],
              2: [(100, 206, 5), (200, 206, 4), (150, 216, 6)],
              3: [(70, 190, 6), (230, 190, 5), (150, 200, 8)]}[tier]
    for cx, base, count in stacks:
        for k in range(count):
            layers += coin(cx, base - k * 22, 60, 23, 12)
    if tier >= 2:
        layers.append(((255, 255, 255), star(150, 30 if tier == 3 else 70, 14, 5, 4)))
    return layers


def gem_tier_layers(tier):
    """Gems for 300 x 240: two, four and seven cut gems."""
    blue = ((40, 150, 235), (150, 215, 255), (20, 90, 175))
    purple = ((160, 80, 225), (215, 170, 255), (100, 40, 160))
    green = ((40, 190, 140), (150, 240, 205), (20, 120, 90))
    placed = {
        1: [(118, 160, 120, blue), (190, 170, 100, purple)],
        2: [(90, 170, 104, purple), (210, 170, 104, green), (150, 130, 124, blue), (150, 200, 96, green)],
        3: [(70, 180, 96, green), (230, 180, 96, purple), (108, 130, 110, purple), (192, 130, 110, green),
            (150, 86, 124, blue), (118, 206, 92, blue), (182, 206, 92, blue)],
    }[tier]
    layers = []
    for cx, cy, w, colours in placed:
        layers += gem(cx, cy, w, w * 0.9, *colours)
    return layers


RIBBON_RED = (232, 56, 48)
RIBBON_DARK = (168, 30, 30)
BOX_GREEN = (40, 170, 100)
BOX_DARK = (24, 120, 70)
BOX_LIGHT = (96, 210, 140)


def gift_closed_layers():
    # Drawn for 300 x 300: a box with its lid, a cross ribbon and a bow.
    return [
        (BOX_DARK, rect(40, 120, 260, 286, 14)),
        (BOX_GREEN, rect(48, 128, 252, 278, 10)),
        (BOX_DARK, rect(26, 88, 274, 140, 14)),
        (BOX_LIGHT, rect(32, 92, 268, 132, 10)),
        (RIBBON_DARK, rect(128, 88, 172, 286)),
        (RIBBON_RED, rect(134, 88, 166, 286)),
        (RIBBON_DARK, ellipse(108, 66, 46, 30)),
        (RIBBON_DARK, ellipse(192, 66, 46, 30)),
        (RIBBON_RED, ellipse(110, 66, 36, 21)),
        (RIBBON_RED, ellipse(190, 66, 36, 21)),
        (RIBBON_DARK, circle(150, 80, 22)),
        (RIBBON_RED, circle(150, 78, 16)),
        ((255, 255, 255), polygon([(60, 160), (76, 160), (66, 230), (54, 230)])),
    ]


def gift_open_layers():
    # Drawn for 300 x 260: rays behind the open box, the lid tipped off to the left.
    import math
    layers = []
    for k in range(12):
        a = k * math.pi / 6
        da = math.pi / 22
        layers.append(((255, 236, 150), polygon([(150, 150), (150 + 118 * math.cos(a - da), 150 + 118 * math.sin(a - da)),
                                                 (150 + 118 * math.cos(a + da), 150 + 118 * math.sin(a + da))])))
    layers.append(((255, 246, 200), circle(150, 150, 70)))
    layers += [
        (BOX_DARK, rect(60, 140, 240, 256, 12)),
        (BOX_GREEN, rect(68, 148, 232, 248, 8)),
        (RIBBON_DARK, rect(132, 140, 168, 256)),
        (RIBBON_RED, rect(137, 140, 163, 256)),
    ]
    layers += tilted([(BOX_DARK, rect(20, 64, 150, 104, 12)), (BOX_LIGHT, rect(26, 68, 144, 100, 9)),
                      (RIBBON_RED, rect(70, 64, 100, 104))], 85, 84, -24)
    for cx, cy in [(196, 74), (238, 118), (120, 40)]:
        layers.append(((255, 255, 255), star(cx, cy, 16, 6, 4)))
    return layers


# ---- gift boxes and the freebies icons ----
GIFT_RIBBON = (232, 68, 58)
GIFT_RIBBON_DARK = (170, 36, 40)
GIFT_BOX = (124, 77, 228)
GIFT_BOX_DARK = (84, 44, 170)
GIFT_BOX_LIGHT = (166, 128, 246)


def gift_box_layers(opened):
    # Drawn for 240 x 240: the box, its band, and a bow or an open lid.
    layers = []
    layers.append((GIFT_BOX_DARK, rect(34, 104, 206, 228, 14)))
    layers.append((GIFT_BOX, rect(40, 110, 200, 222, 10)))
    layers.append((GIFT_BOX_LIGHT, rect(40, 110, 200, 124, 6)))
    layers.append((GIFT_RIBBON_DARK, rect(106, 104, 134, 228)))
    layers.append((GIFT_RIBBON, rect(110, 108, 130, 224)))
    if opened:
        # The lid tipped back, the coins rising out and a glow.
        layers.append(((255, 236, 150), ellipse(120, 96, 92, 30)))
        layers.append((GIFT_BOX_DARK, tilted([(GIFT_BOX_DARK, rect(20, 40, 150, 74, 10))], 86, 57, -24)[0][1]))
        layers.append((GIFT_BOX, tilted([(GIFT_BOX, rect(24, 44, 146, 70, 8))], 86, 57, -24)[0][1]))
        for cx, cy in [(96, 92), (140, 80), (118, 62)]:
            layers += coin(cx, cy, 26, 12, 6)
        layers.append(((255, 255, 255), star(170, 40, 16, 6, 4)))
        layers.append(((255, 255, 255), star(62, 26, 11, 4, 4)))
    else:
        layers.append((GIFT_BOX_DARK, rect(24, 76, 216, 112, 12)))
        layers.append((GIFT_BOX, rect(28, 80, 212, 108, 10)))
        layers.append((GIFT_RIBBON_DARK, rect(104, 76, 136, 112)))
        layers.append((GIFT_RIBBON, rect(108, 80, 132, 108)))
        # The bow: two loops and a knot.
        layers.append((GIFT_RIBBON_DARK, ellipse(88, 58, 36, 22)))
        layers.append((GIFT_RIBBON_DARK, ellipse(152, 58, 36, 22)))
        layers.append((GIFT_RIBBON, ellipse(90, 58, 28, 15)))
        layers.append((GIFT_RIBBON, ellipse(150, 58, 28, 15)))
        layers.append((GIFT_RIBBON_DARK, circle(120, 66, 16)))
        layers.append((GIFT_RIBBON, circle(120, 64, 12)))
    return layers


def freebies_coins_layers():
    # Drawn for 140 x 120: two stacks of coins.
    layers = []
    for cx, base, count in [(50, 100, 4), (92, 106, 5)]:
        for k in range(count):
            layers += coin(cx, base - k * 14, 34, 13, 7)
    return layers


def freebies_gems_layers():
    # Drawn for 140 x 120: three gems.
    blue = ((40, 150, 235), (150, 215, 255), (20, 90, 175))
    purple = ((160, 80, 225), (215, 170, 255), (100, 40, 160))
    layers = []
    for cx, cy, w, colours in [(44, 70, 56, purple), (98, 72, 56, purple), (70, 54, 70, blue)]:
        layers += gem(cx, cy, w, w * 0.9, *colours)
    return layers


def freebies_coins_gems_layers():
    # Drawn for 140 x 120: a coin stack with a gem before it.
    layers = []
    for k in range(5):
        layers += coin(52, 96 - k * 14, 34, 13, 7)
    layers += gem(98, 78, 60, 54, (40, 150, 235), (150, 215, 255), (20, 90, 175))
    return layers


# ---- the coin piggy bank ----

COIN_PIG_PALETTE = {PINK: GOLD, PINK_DARK: GOLD_DARK, PINK_LIGHT: GOLD_LIGHT,
                    GOLD: (255, 244, 190), GOLD_DARK: (150, 90, 10)}


def coin_pig_body(colour_of):
    """The golden pig for 360 x 300 with the coins beside it."""
    layers = star_pig_body(lambda colour: colour_of(COIN_PIG_PALETTE.get(colour, colour)))
    for cx, cy in [(46, 262), (318, 266)]:
        layers += [(colour_of(c), shape) for c, shape in coin(cx, cy, 34, 14, 8)]
    return layers


def coin_pig_layers():
    return coin_pig_body(lambda colour: colour)


def coin_pig_flash_layers():
    return coin_pig_body(lambda colour: (255, 255, 255))


def bank_full_badge_layers():
    # Drawn for 200 x 200: a dark rim, the red burst and a lighter middle.
    return [
        (RIBBON_DARK, star(100, 102, 98, 78, 12)),
        (RIBBON_RED, star(100, 100, 92, 72, 12)),
        ((242, 92, 80), circle(100, 100, 62)),
    ]


PICTURES = [
    ("chest", 360, 300, chest_layers),
    ("chest_icon", 96, 96, lambda: scaled(chest_layers(), 96 / 360, 8)),
    ("coin_stack", 300, 240, coin_stack_layers),
    ("gem_pile", 300, 240, gem_pile_layers),
    ("sale_ribbon", 260, 84, lambda: ribbon_layers(260)),
    ("value_ribbon", 420, 84, lambda: ribbon_layers(420)),
    ("pig_filling", 320, 272, lambda: pig_layers(0.35)),
    ("pig_nearly_full", 320, 272, lambda: pig_layers(0.75)),
    ("pig_full", 320, 272, lambda: pig_layers(1.0)),
    ("pig_filling_icon", 160, 136, lambda: scaled(pig_layers(0.35), 0.5, 0)),
    ("pig_nearly_full_icon", 160, 136, lambda: scaled(pig_layers(0.75), 0.5, 0)),
    ("pig_full_icon", 160, 136, lambda: scaled(pig_layers(1.0), 0.5, 0)),
    ("heart_has_life", 200, 180, lambda: heart_layers((232, 52, 72), (160, 24, 44), (255, 150, 160))),
    ("heart_no_life", 200, 180, lambda: heart_layers((150, 150, 160), (96, 96, 108), (200, 200, 210))),
    ("free_ticket", 420, 260, ticket_layers),
    ("hourglass", 200, 260, hourglass_layers),
    ("star_pig", 360, 300, star_pig_layers),
    ("star_pig_flash", 360, 300, star_pig_flash_layers),
    ("golden_star", 150, 150, golden_star_layers),
    ("progressive_coins_1", 300, 240, lambda: coin_pile_layers(1)),
    ("progressive_coins_2", 300, 240, lambda: coin_pile_layers(2)),
    ("progressive_coins_3", 300, 240, lambda: coin_pile_layers(3)),
    ("progressive_gems_1", 300, 240, lambda: gem_tier_layers(1)),
    ("progressive_gems_2", 300, 240, lambda: gem_tier_layers(2)),
    ("progressive_gems_3", 300, 240, lambda: gem_tier_layers(3)),
    ("gift_closed", 420, 420, lambda: scaled(gift_closed_layers(), 1.4, 0)),
    ("gift_open", 420, 364, lambda: scaled(gift_open_layers(), 1.4, 0)),
    ("gift_box", 240, 240, lambda: gift_box_layers(False)),
    ("gift_box_open", 240, 240, lambda: gift_box_layers(True)),
    ("gift_icon", 76, 76, lambda: scaled(gift_box_layers(False), 76 / 240, 0)),
    ("freebies_coins", 140, 120, freebies_coins_layers),
    ("freebies_gems", 140, 120, freebies_gems_layers),
    ("freebies_coins_gems", 140, 120, freebies_coins_gems_layers),
    # The coin piggy bank.
    ("coin_pig", 360, 300, coin_pig_layers),
    ("coin_pig_flash", 360, 300, coin_pig_flash_layers),
    ("bank_full_badge", 200, 200, bank_full_badge_layers),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(root, "UI", "Offers")
    os.makedirs(folder, exist_ok=True)
    only = set(sys.argv[2:])
    for name, width, height, layers in PICTURES:
        if only and name not in only:
            continue
        data = render(width, height, layers())
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
