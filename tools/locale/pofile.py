"""Reading and writing the game's gettext PO files, keeping their entries'
order, comments and flags. Only what the game's files use: msgctxt, msgid,
msgstr (no plurals), translator and extracted comments, flags."""

import re

LANGUAGES = ["en", "pl", "ru", "pt", "fr", "it", "zh", "ja", "ko"]
LANGUAGE_NAMES = ["English", "Polish", "Russian", "Portuguese", "French", "Italian", "Chinese", "Japanese", "Korean"]
PLURAL_FORMS = {
    "en": "nplurals=2; plural=(n != 1);",
    "pl": "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
    "ru": "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
    "pt": "nplurals=2; plural=(n != 1);",
    "fr": "nplurals=2; plural=(n > 1);",
    "it": "nplurals=2; plural=(n != 1);",
    "zh": "nplurals=1; plural=0;",
    "ja": "nplurals=1; plural=0;",
    "ko": "nplurals=1; plural=0;",
}


class Entry:
    def __init__(self, ctxt, msgid, msgstr="", comments=None, flags=None):
        self.ctxt = ctxt
        self.msgid = msgid
        self.msgstr = msgstr
        self.comments = comments or []  # whole lines, "#. ..." or "# ..."
        self.flags = flags or []


def _unquote(s):
    s = s.strip()
    if not (s.startswith('"') and s.endswith('"')):
        raise ValueError("not a quoted string: " + s)
    body = s[1:-1]
    out, i = [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    parts = s.split("\n")
    if len(parts) == 1:
        return '"' + s + '"'
    chunks = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join('"' + c + '"' for c in chunks)


def read(path):
    """The header entry (msgid "") and the other entries, in file order."""
    entries, header = [], None
    cur, field, comments, flags = {}, None, [], []

    def finish():
        nonlocal cur, field, comments, flags, header
        if "msgid" in cur:
            e = Entry(cur.get("msgctxt"), cur["msgid"], cur.get("msgstr", ""), comments, flags)
            if e.msgid == "" and e.ctxt is None:
                header = e
            else:
                entries.append(e)
        cur, field, comments, flags = {}, None, [], []

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            try:
                if not line.strip():
                    finish()
                elif line.startswith("#,"):
                    if "msgid" in cur:
                        finish()
                    flags += [x.strip() for x in line[2:].split(",") if x.strip()]
                elif line.startswith("#~"):
                    continue  # obsolete entries are dropped
                elif line.startswith("#"):
                    if "msgid" in cur:
                        finish()
                    comments.append(line)
                else:
                    m = re.match(r"(msgctxt|msgid|msgstr)\s+(.*)$", line)
                    if m:
                        if m.group(1) in ("msgctxt",) and "msgid" in cur:
                            finish()
                        field = m.group(1)
                        cur[field] = _unquote(m.group(2))
                    elif line.lstrip().startswith('"') and field:
                        cur[field] += _unquote(line)
                    else:
                        raise ValueError("unexpected line")
            except ValueError as err:
                raise ValueError("%s:%d: %s" % (path, number, err))
    finish()
    return header, entries


def header_for(lang):
    i = LANGUAGES.index(lang)
    fields = [
        ("Project-Id-Version", "Deeplight 1.0"),
        ("Report-Msgid-Bugs-To", "translations@deeplight-game.org"),
        ("POT-Creation-Date", "2026-12-24 00:00+0000"),
        ("PO-Revision-Date", "2026-12-24 00:00+0000"),
        ("Last-Translator", "Deeplight translators <l10n@deeplight-game.org>"),
        ("Language-Team", "%s <translations@deeplight-game.org>" % LANGUAGE_NAMES[i]),
        ("Language", lang),
        ("MIME-Version", "1.0"),
        ("Content-Type", "text/plain; charset=UTF-8"),
        ("Content-Transfer-Encoding", "8bit"),
        ("Plural-Forms", PLURAL_FORMS[lang]),
    ]
    text = "".join("%s: %s\n" % kv for kv in fields)
    return Entry(None, "", text, ["# %s texts of Deeplight." % LANGUAGE_NAMES[i]])


def write(path, header, entries):
    out = []
    for e in [header] + entries:
        out += e.comments
        if e.flags:
            out.append("#, " + ", ".join(e.flags))
        if e.ctxt is not None:
            out.append("msgctxt " + _quote(e.ctxt))
        out.append("msgid " + _quote(e.msgid))
        out.append("msgstr " + _quote(e.msgstr))
        out.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
