#!/usr/bin/python3
"""Writes the catalogue entries of the Doxygen settings pages.

Input: Doxygen's option table (see make-doxyfile-po.py) and a table of help
sentences (option, text; one option per line, '#' lines are comments).
Output: a .po fragment with

  label_<page>_elements  the element table of an expert page (JSON: rows of
                         [number, type, sub-kind, extra, default]),
  A<id>, h<id>           the option name and help text of every help ID,
  supported_langs        the output languages (JSON array),

where the expert pages 5 to 22 take Doxygen's groups in the table's order and
the help ID of a group's i-th option (from 0) is hid + i + 1, hid being the
page number less 4 written in decimal, read as hexadecimal, times 256.

Defaults come from the installed Doxygen (its `doxygen -g -` output) when a
Doxygen program is given; an option it does not know, or any option when
none is given, keeps the table's default and its help text says where that
default comes from. Line edits carry their default as the row's fifth
column: a text, or for lists the list of items.

usage: make-settings-po.py <options.tsv> <help.tsv> <out.po> [<doxygen>]
"""
import csv
import json
import re
import subprocess
import sys

FIRST_EXPERT_PAGE = 5
# Pages whose tables are built into the program rather than read here.
BUILT_IN_PAGES = {10, 16, 17, 18}

TYPE_EDIT, TYPE_SPIN, TYPE_COMBO, TYPE_CHECK = 2, 3, 4, 5
# Line-edit sub-kinds: plain, with a "+" button, with a list box.
EDIT_PLAIN, EDIT_PICK, EDIT_LIST = 0, 1, 3
COMBO_ITEMS, COMBO_LANGUAGES = 2, 4
PICKED_FORMATS = {"dir", "file", "image"}


def read_options(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [l for l in f if not l.startswith("#")]
    rows = list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))
    return [r for r in rows if r["group"] != "obsolete" and not r["type"].startswith("obsolete")]


def read_help(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, _, text = line.partition("\t")
            texts[name] = text.strip()
    return texts


def value_items(text):
    """The items of a Doxyfile value: quoted parts whole (\\" a quote), words split at blanks."""
    items = []
    for m in re.finditer(r'"((?:[^"\\]|\\.)*)"|(\S+)', text):
        items.append(m.group(1).replace('\\"', '"') if m.group(1) is not None else m.group(2))
    return items


def read_installed(doxygen):
    """(version, {option: items}) of `doxygen -g -`, or (None, {})."""
    if not doxygen:
        return None, {}
    out = subprocess.run([doxygen, "-g", "-"], capture_output=True, check=True, text=True).stdout
    version = None
    values = {}
    lines = out.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if line.startswith("# Doxyfile "):
            version = line[len("# Doxyfile "):].strip()
        if line.startswith("#") or "=" not in line:
            continue
        key, _, value = line.partition("=")
        while value.rstrip().endswith("\\") and i < len(lines):
            value = value.rstrip()[:-1] + " " + lines[i]
            i += 1
        values[key.strip()] = value_items(value)
    return version, values


def apply_installed(rows, version, installed):
    """Each row's default made the installed Doxygen's; the others marked."""
    for r in rows:
        items = installed.get(r["option"])
        if items is None:
            if version:
                r["origin"] = "a newer Doxygen's default; the installed Doxygen %s has no such option" % version
            else:
                r["origin"] = "Doxygen's option table; no Doxygen was found when this program was built"
            continue
        r["origin"] = ""
        r["default"] = "|".join(items) if r["type"] == "list" else " ".join(items)


def groups(rows):
    order, members = [], {}
    for r in rows:
        if r["group"] not in members:
            order.append(r["group"])
            members[r["group"]] = []
        members[r["group"]].append(r)
    return [(g, members[g]) for g in order]


def hid_of(page):
    return int(str(page - 4), 16) * 256


def element(number, r):
    kind, default = r["type"], r["default"]
    if kind == "bool":
        return [number, TYPE_CHECK, 0, default == "YES"]
    if kind == "int":
        low, high = (int(x) for x in r["allowed"].split(".."))
        return [number, TYPE_SPIN, 0, [low, high], int(default)]
    if kind == "enum":
        if r["option"] == "OUTPUT_LANGUAGE":
            return [number, TYPE_COMBO, COMBO_LANGUAGES, [], default]
        return [number, TYPE_COMBO, COMBO_ITEMS, r["allowed"].split("|"), default]
    if kind == "list":
        return [number, TYPE_EDIT, EDIT_LIST, None, [i for i in default.split("|") if i]]
    sub = EDIT_PICK if r["format"] in PICKED_FORMATS else EDIT_PLAIN
    return [number, TYPE_EDIT, sub, None, default]


def help_text(r, sentence):
    kind, default = r["type"], r["default"]
    parts = [sentence]
    if kind == "list":
        items = [i for i in default.split("|") if i]
        parts.append("Default: " + (" ".join(items) if items else "empty") + ".")
    elif kind == "int":
        low, high = r["allowed"].split("..")
        parts.append("Default: %s (from %s to %s)." % (default, low, high))
    elif kind == "enum":
        parts.append("Default: %s. One of: %s." % (default, ", ".join(r["allowed"].split("|"))))
    else:
        parts.append("Default: " + (default if default else "empty") + ".")
    if r.get("origin"):
        parts[-1] = parts[-1][:-1] + " (%s)." % r["origin"]
    if r["depends"]:
        parts.append("Used only when %s is YES." % r["depends"])
    return " ".join(parts)


def po_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__)
    rows = read_options(argv[1])
    version, installed = read_installed(argv[4] if len(argv) == 5 else "")
    apply_installed(rows, version, installed)
    sentences = read_help(argv[2])
    missing = [r["option"] for r in rows if not sentences.get(r["option"])]
    if missing:
        sys.exit("no help text for: " + ", ".join(missing))
    entries = []
    languages = []
    for index, (group, members) in enumerate(groups(rows)):
        page = FIRST_EXPERT_PAGE + index
        hid = hid_of(page)
        table = []
        for i, r in enumerate(members):
            help_id = hid + i + 1
            entries.append(("A%04X" % help_id, r["option"]))
            entries.append(("h%04X" % help_id, help_text(r, sentences[r["option"]])))
            table.append(element(0xA0000 + help_id, r))
            if r["option"] == "OUTPUT_LANGUAGE":
                languages = r["allowed"].split("|")
        if page not in BUILT_IN_PAGES:
            entries.append(("label_%d_elements" % page, json.dumps(table, separators=(",", ":"))))
    if FIRST_EXPERT_PAGE + len(groups(rows)) != 23:
        sys.exit("expected 18 option groups")
    entries.append(("supported_langs", json.dumps(languages)))
    out = ["# Generated by scripts/make-settings-po.py from data/doxygen-options.tsv; do not edit.",
           'msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for key, value in entries:
        out += ["msgid " + po_quote(key), "msgstr " + po_quote(value), ""]
    with open(argv[3], "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv)
