#!/usr/bin/env python3
"""Moves text tables (content/texts/*.json: {"texts": {key: [nine texts in the
order en pl ru pt fr it zh ja ko]}, "notes": {key: note}}) into the PO files
content/locale/<lang>.po, one entry per text with the id "<table>/<key>" as
its message context and the English text as its msgid.

Safe to run again and again:
- a text the PO files do not have yet is added with the table's texts;
- a text whose English is unchanged keeps the PO files' translations (the
  translators' work wins);
- a text whose English changed takes the table's nine texts, which were
  written together.
Each table moved is deleted afterwards (--keep-json keeps it).

Usage: tools/texts_to_po.py [--keep-json] [--content DIR] [TABLE.json ...]
"""

import argparse
import glob
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "locale"))
import pofile  # noqa: E402


def load_catalogs(locale_dir):
    catalogs = {}
    for lang in pofile.LANGUAGES:
        path = os.path.join(locale_dir, lang + ".po")
        if os.path.exists(path):
            header, entries = pofile.read(path)
            catalogs[lang] = (header or pofile.header_for(lang), entries)
        else:
            catalogs[lang] = (pofile.header_for(lang), [])
    return catalogs


def merge_table(path, catalogs):
    """Merges one table; returns (added, updated, kept) counts."""
    table = os.path.splitext(os.path.basename(path))[0]
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    texts, notes = data.get("texts", {}), data.get("notes", {})
    counts = [0, 0, 0]
    for key, row in texts.items():
        if not isinstance(row, list) or len(row) != len(pofile.LANGUAGES):
            raise SystemExit("%s: \"%s\" needs %d texts" % (path, key, len(pofile.LANGUAGES)))
        ctxt = "%s/%s" % (table, key)
        english = row[0]
        en_entries = catalogs["en"][1]
        existing = next((e for e in en_entries if e.ctxt == ctxt), None)
        changed = existing is not None and existing.msgid != english
        kind = 0 if existing is None else (1 if changed else 2)
        counts[kind] += 1
        for i, lang in enumerate(pofile.LANGUAGES):
            entries = catalogs[lang][1]
            entry = next((e for e in entries if e.ctxt == ctxt), None)
            comments = ["#. " + notes[key]] if key in notes else []
            if entry is None:
                entries.append(pofile.Entry(ctxt, english, row[i], comments))
                continue
            if entry.msgid != english or not entry.msgstr:
                entry.msgid, entry.msgstr = english, row[i]
                entry.flags = [f for f in entry.flags if f != "fuzzy"]
            if comments:
                entry.comments = [c for c in entry.comments if not c.startswith("#.")] + comments
    return counts


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tables", nargs="*")
    parser.add_argument("--content", default=os.path.join(here, "content"))
    parser.add_argument("--keep-json", action="store_true")
    args = parser.parse_args()
    tables = args.tables or sorted(glob.glob(os.path.join(args.content, "texts", "*.json")))
    locale_dir = os.path.join(args.content, "locale")
    os.makedirs(locale_dir, exist_ok=True)
    catalogs = load_catalogs(locale_dir)
    for path in tables:
        added, updated, kept = merge_table(path, catalogs)
        print("%s: %d added, %d updated (English changed), %d kept" % (path, added, updated, kept))
    for lang, (header, entries) in catalogs.items():
        pofile.write(os.path.join(locale_dir, lang + ".po"), header, entries)
    if not args.keep_json:
        for path in tables:
            os.remove(path)
        texts_dir = os.path.join(args.content, "texts")
        if os.path.isdir(texts_dir) and not os.listdir(texts_dir):
            os.rmdir(texts_dir)


if __name__ == "__main__":
    main()
