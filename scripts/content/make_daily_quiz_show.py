#!/usr/bin/env python3
"""Builds the quiz show's 30 episodes from the packaged English question files
into Levels/android/en/DailyQuizShow/DailyQuizShow.txt of the main title.

Game g takes seven distinct sub-categories in a rotation over the sorted list
of sub-category files (primary folders in name order, files in name order):
rounds 1 and 2 three each, the seventh gives the final question. A round
category gives its next three questions in file order, continuing where its
last game stopped and wrapping at the end, as question numbers 1 to 3. The
final question is the hardest question of its category (the first of the
highest difficulty not used yet for a final, wrapping).
Columns: quiz id (g * 100 + n), game, round, question number, category,
(empty), question, three wrong answers, the right one. TAB separated, LF
line ends; the output is the same on every run.
Usage: scripts/content/make_daily_quiz_show.py [content root]
"""
import os
import sys

GAMES = 30
PER_GAME = 7
SKIPPED = {"QOTD", "DailyQuizShow"}


def read_questions(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\r\n", "\n").replace("\r", "\n").split("\n")
    out = []
    for line in lines:
        if len(line) <= 1:
            continue
        cols = line.split("\t")
        if len(cols) < 8:
            continue
        out.append({"difficulty": int(cols[2]) if cols[2].isdigit() else 0, "question": cols[3],
                    "wrong": cols[4:7], "right": cols[7]})
    return out


def sub_categories(levels_en):
    found = []
    for primary in sorted(os.listdir(levels_en)):
        folder = os.path.join(levels_en, primary)
        if primary in SKIPPED or not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith(".txt"):
                found.append((name[:-4], read_questions(os.path.join(folder, name))))
    return found


def build(levels_en):
    cats = sub_categories(levels_en)
    if len(cats) < PER_GAME:
        raise SystemExit("fewer than %d sub-categories" % PER_GAME)
    next_question = {name: 0 for name, _ in cats}
    finals_used = {name: 0 for name, _ in cats}
    lines = []
    for game in range(1, GAMES + 1):
        picked = [cats[((game - 1) * PER_GAME + k) % len(cats)] for k in range(PER_GAME)]
        n = 0
        for round_no, group in ((1, picked[0:3]), (2, picked[3:6])):
            for name, questions in group:
                for number in range(1, 4):
                    q = questions[next_question[name] % len(questions)]
                    next_question[name] += 1
                    n += 1
                    lines.append([str(game * 100 + n), str(game), str(round_no), str(number), name, "",
                                  q["question"]] + q["wrong"] + [q["right"]])
        name, questions = picked[6]
        hardest = max(q["difficulty"] for q in questions)
        pool = [q for q in questions if q["difficulty"] == hardest]
        q = pool[finals_used[name] % len(pool)]
        finals_used[name] += 1
        n += 1
        lines.append([str(game * 100 + n), str(game), "3", "1", name, "", q["question"]] + q["wrong"] + [q["right"]])
    return "".join("\t".join(cols) + "\n" for cols in lines)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    levels_en = os.path.join(root, "game", "Zorbalee", "Levels", "android", "en")
    text = build(levels_en)
    out_dir = os.path.join(levels_en, "DailyQuizShow")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "DailyQuizShow.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
