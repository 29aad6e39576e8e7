#!/usr/bin/env python3
"""Appends the ids of new questions to the question-id manifest.

The manifest (content/game/Zorbalee/Levels/manifest.txt) lists, per question
file, the ids in file order, one "file TAB id" line each. Saved progress counts
seen questions by their place in the file, so listed ids must never move or
disappear; the content check enforces that. This script only appends: ids
already listed are left alone, new ids of a file are added after the
manifest's last line, in file order.
Usage: scripts/content/update_question_manifest.py [content root]
"""
import os
import sys


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    levels = os.path.join(root, "game", "Zorbalee", "Levels")
    android = os.path.join(levels, "android")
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
    for language in sorted(os.listdir(android)):
        lang_dir = os.path.join(android, language)
        if language == "CategoryEcons" or not os.path.isdir(lang_dir):
            continue
        for primary in sorted(os.listdir(lang_dir)):
            for name in sorted(os.listdir(os.path.join(lang_dir, primary))):
                if not name.endswith(".txt"):
                    continue
                rel = "/".join([language, primary, name[:-4]])
                with open(os.path.join(lang_dir, primary, name), encoding="utf-8") as f:
                    ids = [l.split("\t")[0] for l in f.read().split("\n") if len(l) > 1]
                known = set(listed.get(rel, []))
                added += [rel + "\t" + qid for qid in ids if qid not in known]
    if not os.path.exists(manifest_path):
        added.insert(0, "# Question ids per file, in file order. Append only: never move or remove a line.")
    if added:
        with open(manifest_path, "a", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(added) + "\n")
    print(f"{len(added)} lines appended")


if __name__ == "__main__":
    main()
