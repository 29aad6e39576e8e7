#!/usr/bin/env python3
"""Draws the hot-swap style art and writes each quiz title's style list.

- content/game/<Title>/HotSwap/*.png: lobby, gameplay, popup, banner, darkened
  question and category backgrounds, and the answer-button sprites, per style;
- content/game/<Title>/HotSwap/HotSwapStyles.json: the styles (the default one
  and "midnight"), the sprite dictionary and the remote picture names;
- backend/content/remote_assets/*.png: the remote pictures the styles name, served by
  the local back-end as the content server;
- content/game/Halvesta/HotSwap/chapter_NN_answer*.png: the religious
  edition's chapter styles "chapter_01" to "chapter_10", the default style's
  backgrounds with an answer-button pair (regular and pressed, at the
  900 x 140 the question screen shows) in a colour of their own;
- content/game/Halvesta/HotSwap/answer_{correct,incorrect}[_pressed].png: the
  religious edition's result sprites of an answered button, green and red
  panels with a lighter pressed state, the same under every chapter;
- content/game/<Title>/HotSwap/promo_*.png: the sprites a special category's
  style names: the green answer button (regular and pressed, at the 900 x 140
  the question screen shows it) and the dark and bright question panels.

The two remote names of a quiz style are read crosswise by the game: the
picture named by gameplayBackgroundName becomes the category popup background
and the one named by categoryPopupBackgroundName the gameplay background, so
each name points at the picture drawn for the other slot.
Only the standard library is used; the output is the same on every run.
Usage: scripts/content/make_hotswap_art.py [repository root]
"""
import json
import os
import sys

import pngfile


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vertical(top, bottom, w, h, stripes=None):
    """A top-to-bottom gradient, with soft diagonal stripes when a colour is given."""
    def pixel(x, y):
        c = mix(top, bottom, y / max(1, h - 1))
        if stripes and ((x + y) // 6) % 2 == 0:
            c = mix(c, stripes, 0.18)
        return c + (255,)
    return pngfile.encode(w, h, pixel)


def rounded(fill, edge, w, h, radius, alpha=255):
    def pixel(x, y):
        cx = min(max(x, radius), w - 1 - radius)
        cy = min(max(y, radius), h - 1 - radius)
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 > radius * radius:
            return (0, 0, 0, 0)
        border = x < 2 or y < 2 or x >= w - 2 or y >= h - 2 or d2 > (radius - 2) ** 2
        return (edge if border else mix(fill, (255, 255, 255), 0.25 * (1 - y / h))) + (alpha,)
    return pngfile.encode(w, h, pixel)


def banner(fill, edge, w, h):
    def pixel(x, y):
        notch = abs(x - w // 2) * 0 + (8 if x < 8 or x >= w - 8 else 0)
        if notch and abs(y - h // 2) < (8 - min(x, w - 1 - x)):
            return (0, 0, 0, 0)
        border = y < 2 or y >= h - 2
        return (edge if border else fill) + (255,)
    return pngfile.encode(w, h, pixel)


PALETTES = {
    "Zorbalee": {"sky": (64, 120, 214), "deep": (28, 44, 120), "accent": (255, 196, 60), "panel": (250, 244, 230)},
    "Wendmark": {"sky": (124, 88, 200), "deep": (52, 30, 104), "accent": (240, 210, 120), "panel": (246, 240, 252)},
    "Halvesta": {"sky": (214, 180, 120), "deep": (110, 70, 40), "accent": (255, 236, 170), "panel": (252, 246, 232)},
    "Brockvale": {"sky": (60, 170, 96), "deep": (20, 80, 44), "accent": (250, 250, 250), "panel": (236, 248, 238)},
}
# The religious edition's chapters, one hue each: (fill, edge).
# Red is left out: on an answer button it would read as a wrong answer.
CHAPTER_COLOURS = [
    ((66, 165, 245), (13, 71, 161)), ((38, 166, 154), (0, 77, 64)), ((102, 187, 106), (27, 94, 32)),
    ((230, 168, 30), (150, 100, 0)), ((255, 167, 38), (230, 81, 0)), ((92, 107, 192), (26, 35, 126)),
    ((171, 71, 188), (74, 20, 140)), ((240, 98, 146), (136, 14, 79)), ((141, 110, 99), (62, 39, 35)),
    ((120, 144, 156), (38, 50, 56)),
]
MIDNIGHT = {"sky": (40, 44, 70), "deep": (10, 12, 24), "accent": (150, 220, 255), "panel": (60, 66, 96)}
PREFIX = {"Zorbalee": "zbl", "Wendmark": "wnd", "Halvesta": "hvs", "Brockvale": "bkv"}


def draw_style(folder, tag, p):
    art = {
        "lobby": vertical(p["sky"], p["deep"], 54, 96, p["accent"]),
        "gameplay": vertical(p["deep"], p["sky"], 54, 96),
        "popup": rounded(p["panel"], p["deep"], 64, 48, 10),
        "banner": banner(p["accent"], p["deep"], 64, 20),
        "question_dark": rounded((0, 0, 0), (0, 0, 0), 48, 24, 6, alpha=150),
        "category": vertical(p["accent"], p["sky"], 48, 64),
        "answer": rounded(p["panel"], p["sky"], 48, 16, 7),
        "answer_pressed": rounded(p["accent"], p["deep"], 48, 16, 7),
    }
    paths = {}
    for name, data in art.items():
        file = "%s_%s" % (tag, name)
        with open(os.path.join(folder, file + ".png"), "wb") as f:
            f.write(data)
        paths[name] = file
    return paths


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    assets = os.path.join(root, "backend", "content", "remote_assets")
    os.makedirs(assets, exist_ok=True)
    for title, palette in PALETTES.items():
        folder = os.path.join(root, "content", "game", title, "HotSwap")
        os.makedirs(folder, exist_ok=True)
        base = "game/%s/HotSwap/" % title
        prefix = PREFIX[title]
        sprites = {}
        styles = []
        for style_name, tag, p in (("default", "default", palette), ("midnight", "midnight", MIDNIGHT)):
            files = draw_style(folder, tag, p)
            # The remote pictures: one drawn for the gameplay slot, one for the category popup.
            gameplay_remote = "%s_%s_remote_gameplay.png" % (prefix, tag)
            category_remote = "%s_%s_remote_category.png" % (prefix, tag)
            with open(os.path.join(assets, gameplay_remote), "wb") as f:
                f.write(vertical(p["deep"], p["accent"], 54, 96, p["sky"]))
            with open(os.path.join(assets, category_remote), "wb") as f:
                f.write(vertical(p["sky"], p["panel"], 48, 64, p["accent"]))
            sprites[tag + "_answer"] = base + files["answer"]
            sprites[tag + "_answer_pressed"] = base + files["answer_pressed"]
            style = {
                "name": style_name,
                "kind": "HVS" if title == "Halvesta" else "ZBL",
                "lobbyBackground": base + files["lobby"],
                "gameplayBackground": base + files["gameplay"],
                "popupBackground": base + files["popup"],
                "popupBanner": base + files["banner"],
                "darkQuestionBG": base + files["question_dark"],
                "categoryPopupBackground": base + files["category"],
                # Crosswise on purpose, see the note above.
                "gameplayBackgroundName": category_remote,
                "categoryPopupBackgroundName": gameplay_remote,
                "answerBGSpriteRegular": tag + "_answer",
                "answerBGSpritePress": tag + "_answer_pressed",
                "questionTextColor": "#FFFFFF" if tag == "midnight" else "#1C2C78",
                "questionTextShadow": tag == "midnight",
            }
            if title == "Halvesta":
                chapter = "hvs_%s_chapter.png" % tag
                with open(os.path.join(assets, chapter), "wb") as f:
                    f.write(vertical(p["accent"], p["deep"], 54, 96))
                style["chapterBackground"] = chapter
            styles.append(style)
        if title == "Halvesta":
            default = styles[0]
            for n, (fill, edge) in enumerate(CHAPTER_COLOURS, 1):
                tag = "chapter_%02d" % n
                with open(os.path.join(folder, tag + "_answer.png"), "wb") as f:
                    f.write(rounded(fill, edge, 900, 140, 40))
                with open(os.path.join(folder, tag + "_answer_pressed.png"), "wb") as f:
                    f.write(rounded(mix(fill, edge, 0.5), edge, 900, 140, 40))
                sprites[tag + "_answer"] = base + tag + "_answer"
                sprites[tag + "_answer_pressed"] = base + tag + "_answer_pressed"
                chapter = dict(default)
                chapter.update({"name": tag, "answerBGSpriteRegular": tag + "_answer",
                                "answerBGSpritePress": tag + "_answer_pressed"})
                styles.append(chapter)
            results = {
                "answer_correct": ((67, 176, 86), (27, 110, 46)),
                "answer_incorrect": ((221, 72, 66), (140, 28, 28)),
            }
            for name, (fill, edge) in results.items():
                with open(os.path.join(folder, name + ".png"), "wb") as f:
                    f.write(rounded(fill, edge, 900, 140, 40))
                with open(os.path.join(folder, name + "_pressed.png"), "wb") as f:
                    f.write(rounded(mix(fill, (255, 255, 255), 0.3), edge, 900, 140, 40))
        promo = {
            "green_answer_button_regular": ("promo_green_answer", rounded((58, 170, 84), (30, 110, 52), 900, 140, 40)),
            "green_answer_button_pressed": ("promo_green_answer_pressed",
                                            rounded((36, 128, 60), (20, 84, 38), 900, 140, 40)),
            "darkQuestionBG": ("promo_question_dark", rounded((0, 0, 0), (0, 0, 0), 940, 440, 48, alpha=150)),
            "brightQuestionBG": ("promo_question_bright",
                                 rounded((255, 255, 255), (255, 255, 255), 940, 440, 48, alpha=170)),
        }
        for name, (file, data) in promo.items():
            with open(os.path.join(folder, file + ".png"), "wb") as f:
                f.write(data)
            sprites[name] = base + file
        record = {"defaultStyle": "default", "sprites": sprites, "styles": styles}
        with open(os.path.join(folder, "HotSwapStyles.json"), "w") as f:
            json.dump(record, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
