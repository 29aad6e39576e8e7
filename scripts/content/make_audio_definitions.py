#!/usr/bin/env python3
"""Writes each title's sound definition to content/game/<Name>/<Name>_AudioDefinition.json.

A clip is either a sound file of content/sounds (made by scripts/make_sounds.py)
or a silent stand-in {"name", "length"} of a nominal length in seconds.
Usage: scripts/content/make_audio_definitions.py [content folder]
"""
import json
import os
import sys

GENERAL = [
    ("LevelComplete", "sounds/level_up"),
    ("ChapterComplete", "sounds/level_up"),
    ("CoinDeposit", "sounds/coin"),
    ("CoinCollect", "sounds/coin"),
    ("WordFound", "sounds/correct"),
    ("WordIncorrect", "sounds/wrong"),
    ("WordExist", {"name": "word_exist", "length": 0.3}),
    ("ExtraWordFound", {"name": "extra_word_found", "length": 0.4}),
    ("ExtraWordExist", {"name": "extra_word_exist", "length": 0.3}),
    ("UseHint", "sounds/whoosh"),
    ("ShuffleWords", "sounds/whoosh"),
    ("SelectLevel", "sounds/click"),
    ("ShowChapters", "sounds/whoosh"),
]
BUTTONS = [("Default", "sounds/click"), ("Back", "sounds/click"), ("Forward", "sounds/click")]

QUIZ = {
    "ZBLQuestionCorrect": "sounds/correct",
    "ZBLQuestionIncorrect": "sounds/wrong",
    "ZBLCategorySelected": "sounds/click",
    "RollingCategory": {"name": "rolling_category_tick", "length": 0.08},
    "Show Answer Option": "sounds/whoosh",
    "Counting Down": {"name": "counting_down_tick", "length": 0.2},
    "Time Up": {"name": "time_up", "length": 0.6},
    "ZBLChestOpen": "sounds/level_up",
    "ZBLQuizCompleteCollect": "sounds/coin",
}
GIFTS = {
    "OpenGift": "sounds/level_up",
    "SelectGift": "sounds/click",
    "MysteryGiftOpen": {"name": "mystery_gift_open", "length": 0.7},
    "WordStarredSuccess": {"name": "word_starred_success", "length": 0.5},
}
KEYBOARD = {
    "KeyboardStandard": "sounds/click",
    "KeyboardNegative": "sounds/wrong",
}
GUESS = {"CVNCorrectAnswer": "sounds/correct", "CVNIncorrectAnswer": "sounds/wrong"}
PHRASE = {"CorrectAnswer": "sounds/correct"}

TITLES = {
    "Zorbalee": {**QUIZ, **GIFTS},
    "Wendmark": {**QUIZ, **GIFTS},
    "Halvesta": {**QUIZ, **GIFTS},
    "Brockvale": {**QUIZ, **GIFTS},
    "Ombrisa": {**KEYBOARD, **PHRASE, **GIFTS},
    "Corvane": {**KEYBOARD, **GUESS, **GIFTS},
}


def stand_in(name, length):
    return {"name": name, "length": length}


def definition(title, ids):
    low = title.lower()
    return {
        "generalClips": dict(GENERAL),
        "buttonClips": dict(BUTTONS),
        "newItemId": "",
        "fadeBetweenTracks": True,
        "defaultMusicVolume": 1,
        "menuMusic": ["sounds/music_lobby", stand_in(low + "_menu_b", 30.0)],
        "gameplayMusic": [stand_in(low + "_play_a", 30.0), stand_in(low + "_play_b", 30.0),
                          stand_in(low + "_play_c", 30.0)],
        "gameSpecificClips": [{"id": k, "clips": [v]} for k, v in ids.items()],
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    for title, ids in TITLES.items():
        folder = os.path.join(root, "game", title)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, title + "_AudioDefinition.json")
        with open(path, "w") as f:
            json.dump(definition(title, ids), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
