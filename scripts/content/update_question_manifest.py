#!/usr/bin/env python3
"""Appends the ids of new questions to the question-id manifests.

Each title that ships question files keeps a manifest (Levels/manifest.txt in
its folder) listing, per question file, the ids in file order, one
"file TAB id" line each:
- the main trivia title (content/game/Zorbalee/Levels/manifest.txt), the
  religious edition (content/game/Halvesta/Levels/manifest.txt) and the sports
  edition (content/game/Brockvale/Levels/manifest.txt): the files
  under Levels/android/<language>/<primary>/, named "<language>/<primary>/<name>";
- the guess-the-answers title (content/game/Corvane/Levels/manifest.txt): the
  files under Levels/Standard/, named "Standard/<name>".
Saved progress counts questions by their place in the file, so listed ids must
never move or disappear; the content check enforces that. This script only
appends: ids already listed are left alone, new ids of a file are added after
the manifest's last line, in file order.
Usage: scripts/content/update_question_manifest.py [content root]
"""
import os
import sys


def question_ids(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\r\n", "\n").replace("\r", "\n").split("\n")
    return [l.split("\t")[0] for l in lines if len(l) > 1]


def main_title_files(levels):
    android = os.path.join(levels, "android")
    for language in sorted(os.listdir(android)):
        lang_dir = os.path.join(android, language)
        if language == "CategoryEcons" or not os.path.isdir(lang_dir):
            continue
        for primary in sorted(os.listdir(lang_dir)):
            # The quiz show's episodes are built from the listed files, not questions of their own.
            if primary == "DailyQuizShow":
                continue
            for name in sorted(os.listdir(os.path.join(lang_dir, primary))):
                if name.endswith(".txt"):
                    yield "/".join([language, primary, name[:-4]]), os.path.join(lang_dir, primary, name)


def answers_title_files(levels):
    standard = os.path.join(levels, "Standard")
    for name in sorted(os.listdir(standard)):
        if name.endswith(".txt"):
            yield "Standard/" + name[:-4], os.path.join(standard, name)


def update(levels, files):
    manifest_path = os.path.join(levels, "manifest.txt")
    listed = {}
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            for line in f.read().split("\n"):
                if not line or line.startswith("#") or "\t" not in line:
                    continue
                rel, qid = line.split("\t", 1)
                listed.setdefault(rel, []).append(qid)
    added = []
    for rel, path in files:
        known = set(listed.get(rel, []))
        added += [rel + "\t" + qid for qid in question_ids(path) if qid not in known]
    if not os.path.exists(manifest_path):
        added.insert(0, "# Question ids per file, in file order. Append only: never move or remove a line.")
    if added:
        with open(manifest_path, "a", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(added) + "\n")
    return len(added)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    titles = [("Zorbalee", main_title_files), ("Halvesta", main_title_files), ("Brockvale", main_title_files),
              ("Corvane", answers_title_files)]
    for title, files in titles:
        levels = os.path.join(root, "game", title, "Levels")
        if not os.path.isdir(levels):
            continue
        count = update(levels, list(files(levels)))
        print(f"{title}: {count} lines appended")


if __name__ == "__main__":
    main()
