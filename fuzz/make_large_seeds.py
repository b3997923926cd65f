#!/usr/bin/env python3
"""Writes large, real-shaped seeds for the fuzz targets into <out>/<target>/.

libFuzzer mutates what it is given; inputs of the size real files reach
(up to the 1 MB a text target reads) only come from seeds like these.
"""
import gzip
import json
import marshal
import os
import shutil
import struct
import subprocess
import sys

LIMIT = 1000 * 1000  # under every target's -max_len


def write(out, target, name, data):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data[:LIMIT])


def settings():
    parts = ["[common]\nlanguage = en_us\n\n[dBaseProject]\nForm = Report = Program = \n"]
    for s in range(400):
        parts.append(f"\n[project{s}]\n")
        for k in range(60):
            parts.append(f"path{k} = /home/user/projects/p{s}/file{k}.prg\n")
        parts.append("notes = first line\n\tsecond line\n\tthird line\n")
    return "".join(parts).encode()


def mo(pairs):
    pairs = sorted(pairs)
    n = len(pairs)
    orig_table, trans_table = 28, 28 + 8 * n
    offset = trans_table + 8 * n
    ids = b"".join(k + b"\0" for k, _ in pairs)
    strs = b"".join(v + b"\0" for _, v in pairs)
    table_o, table_t, at = b"", b"", offset
    for k, _ in pairs:
        table_o += struct.pack("<II", len(k), at)
        at += len(k) + 1
    for _, v in pairs:
        table_t += struct.pack("<II", len(v), at)
        at += len(v) + 1
    head = struct.pack("<7I", 0x950412DE, 0, n, orig_table, trans_table, 0, offset)
    return head + table_o + table_t + ids + strs


def catalogue_pairs(count):
    pairs = [(b"", b"Content-Type: text/plain; charset=UTF-8\n")]
    for i in range(count):
        pairs.append((f"Message number {i} of the workbench".encode(),
                      f"Meldung Nummer {i} der Werkbank \u00e4\u00f6\u00fc".encode()))
    pairs.append((b"msgbox_css", b"QPushButton { background: #ddd; border: 1px solid gray; }\n" * 40))
    return pairs


def one_range_mo(count):
    # Every entry names the same range: the shape that once cost count times its size.
    n = count
    text = b"x" * 4000 + b"\0"
    offset = 28 + 16 * n
    entry = struct.pack("<II", len(text) - 1, offset)
    head = struct.pack("<7I", 0x950412DE, 0, n, 28, 28 + 8 * n, 0, offset)
    return head + entry * n + entry * n + text


def doxyfile():
    keys = ["PROJECT_NAME", "PROJECT_NUMBER", "OUTPUT_DIRECTORY", "INPUT", "FILE_PATTERNS",
            "RECURSIVE", "EXCLUDE", "GENERATE_HTML", "GENERATE_HTMLHELP", "CHM_FILE", "HHC_LOCATION"]
    lines = ["# Doxyfile 1.9\n"]
    i = 0
    while sum(map(len, lines)) < LIMIT - 200:
        key = keys[i % len(keys)]
        if i % 7 == 0:
            lines.append(f"{key:<23}= \"quoted value {i}\" \\\n                         more{i}\n")
        else:
            lines.append(f"{key:<23}= value {i} of the setting\n")
        if i % 11 == 0:
            lines.append("# a comment line between the settings\n")
        i += 1
    return "".join(lines)


def html():
    parts = ["<html><head><title>manual</title></head><body>\n"]
    i = 0
    while sum(map(len, parts)) < LIMIT - 500:
        level = 1 + i % 4
        parts.append(f'<h{level}><a name="s{i}"></a>Section {i}</h{level}>\n<p>Text of section {i}, '
                     f'see <a href="#s{(i * 7) % (i + 1)}">another section</a>.</p>\n'
                     "<pre>  preformatted\n  lines</pre>\n<table><tr><td>cell</td></tr></table>\n")
        i += 1
    parts.append("</body></html>\n")
    return "".join(parts).encode("latin-1")


def tables():
    content = [["PROJECT_NAME", "\"kestrom\""], ["", ""], ["INPUT", "src"]] * 6000
    return json.dumps(content).encode()


def flags():
    return ("[" + ", ".join(f"['Language {i}', cdn_host + 'flag{i}' + cdn_suff]" for i in range(12000)) + "]").encode()


def program_image():
    source = "\n".join(f"x{i} = {i} * 2\nprint('line', x{i})" for i in range(3000))
    return marshal.dumps(compile(source, "program.prg", "exec"))


def dbase_program():
    # The statements the translator knows, over and over, up to the limit.
    lines = ["** a long program of the shapes real ones have\n", "SET COLOR TO w+/b\n"]
    i = 0
    while sum(map(len, lines)) < LIMIT - 400:
        lines.append(f'@ {i % 20 + 1}, {i % 24 + 1} SAY "line {i} of the report"\n')
        lines.append(f"x{i % 50} = {i} * 2 + 1.5\n")
        if i % 10 == 0:
            lines.append(f"FOR k = 1 TO {i % 7 + 1}\n   ? \"loop {i}\"\nNEXT\n")
        if i % 13 == 0:
            lines.append("SET COLOR TO g+/n\n&& a comment\n")
        i += 1
    return "".join(lines).encode()


def dbase_form():
    head = ("** END HEADER -- do not remove this line\nparameter bModal\nlocal f\nf = new BigForm()\n"
            "if (bModal)\n   f.mdi = false\n   f.readModal()\nelse\n   f.op_en()\nendif\n\n"
            "CLASS BigForm OF FORM\n")
    body = []
    i = 0
    while len(head) + sum(map(len, body)) < LIMIT - 100:
        body.append(f"   this.text{i} = \"field {i}\"\n")
        i += 1
    return (head + "".join(body) + "ENDCLASS\n").encode()


def pascal_and_lisp():
    pas = ["program big;\n"] + [f"procedure p{i};\nbegin\nend;\n" for i in range(30000)] + ["BEGIN\nEND.\n"]
    lsp = [f"(defun f{i} (x) (list x {i} (quote (a b c))))\n; comment {i}\n" for i in range(15000)]
    return "".join(pas).encode(), "".join(lsp).encode()


def project_file():
    kinds = ["Forms", "Programs", "Reports", "Tables", "Images", "SQL", "Other"]
    parts = ["[paths]\nPath = /home/user/project\n"] + [f"{k} = ./{k.lower()}\n" for k in kinds]
    parts.append("\n[dBaseProject]\n")
    for k in kinds:
        names = ", ".join(f"'{k.lower()}{i}.prg'" if i % 2 else f'"{k.lower()}{i}.prg"' for i in range(8000))
        parts.append(f"{k} = {names}\n")
    return "".join(parts).encode()


def favorites_file(section, count):
    return (f"[{section}]\n" + "".join(f"{i}: /home/user/projects/p{i}/project{i}.pro\n"
                                      for i in range(1, count))).encode()


def topics_file():
    lines, i = [], 0
    while sum(map(len, lines)) < LIMIT - 100:
        lines.append("+" * (i % 6) + f"Topic {i} of the manual\n")
        i += 1
    return "".join(lines).encode("latin-1")


def po_file(count):
    entries = ['msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
               '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n']
    for i in range(count):
        if i % 5 == 0:
            entries.append(f'#, fuzzy\nmsgid "Message {i}"\nmsgstr "Meldung {i}"\n')
        elif i % 5 == 1:
            entries.append(f'msgctxt "menu"\nmsgid "One file {i}"\nmsgid_plural "%d files {i}"\n'
                           f'msgstr[0] "Eine Datei {i}"\nmsgstr[1] "%d Dateien {i}"\n')
        else:
            entries.append(f'# translator comment {i}\n#: src/file{i}.cpp:{i}\nmsgid ""\n"Message number {i} "\n'
                           f'"of the workbench"\nmsgstr "Meldung Nummer {i} der Werkbank \u00e4\u00f6\u00fc"\n')
    entries.append('#~ msgid "Obsolete"\n#~ msgstr "Veraltet"\n')
    return "\n".join(entries).encode()


def sources():
    # The editors' shapes: UTF-8 with a mark, ISO-8859-1 with CR LF, mixed line ends.
    lines = [f"x{i} = \"Zeile {i} \u00e4\u00f6\u00fc \u20ac\"\t&& note {i}" for i in range(22000)]
    utf8 = ("\ufeff" + "\n".join(lines) + "\n").encode("utf-8")
    latin1 = "\r\n".join(l.replace("\u20ac", "EUR") for l in lines).encode("latin-1")
    mixed = "".join(l + ("\r\n" if i % 3 else "\n") for i, l in enumerate(lines)).encode("utf-8")
    return utf8, latin1, mixed


def include_chain():
    # A Doxyfile whose files include each other down to the depth limit.
    text = doxyfile()
    files = [text[: LIMIT // 2] + "\n@INCLUDE = f1\n"]
    for i in range(1, 12):
        files.append(f"PROJECT_NUMBER = {i}\n@INCLUDE = f{i + 1}\n")
    return "\0".join(files).encode()


def doxygen_default(out):
    # Doxygen's own full Doxyfile (every option, with its comments), when
    # Doxygen is installed: a real file between the small and the 1 MB seeds.
    if not shutil.which("doxygen"):
        return
    for target in ("doxyfile", "doxyfileproduct"):
        d = os.path.join(out, target)
        os.makedirs(d, exist_ok=True)
        subprocess.run(["doxygen", "-g", os.path.join(d, "doxygen_g.dox")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def sqlite_database(path):
    import sqlite3
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 4096")
    for t in range(20):
        db.execute(f'CREATE TABLE "table {t}" (id INTEGER PRIMARY KEY, name TEXT, amount REAL)')
        if t % 3:
            db.executemany(f'INSERT INTO "table {t}" (name, amount) VALUES (?, ?)',
                           [(f"row {r} of table {t}", r * 1.5) for r in range(1200)])
    db.execute("CREATE VIEW rows AS SELECT * FROM \"table 1\"")
    db.commit()
    db.close()


def main():
    out = sys.argv[1]
    write(out, "inidocument", "large_settings.ini", settings())
    plain = mo(catalogue_pairs(9000))
    write(out, "mofile", "large_catalogue.mo", plain)
    write(out, "mofile", "large_catalogue.mo.gz", gzip.compress(plain, mtime=0))
    write(out, "mofile", "one_range.mo", one_range_mo(2000))
    write(out, "mofile", "one_range.mo.gz", gzip.compress(one_range_mo(50000), mtime=0))
    text = doxyfile()
    for target in ("doxyfile", "doxyfileproduct"):
        write(out, target, "large_doxyfile", text.encode())
    write(out, "doxyfileproduct", "large_doxyfile_latin1", (text + "# \u00e4\u00f6\u00fc\n").encode("latin-1"))
    for target in ("splitter", "splitterfiles"):
        write(out, target, "large_manual.html", html())
    write(out, "cataloguetables", "large_table.json", tables())
    write(out, "cataloguetables", "large_flags", flags())
    write(out, "execimage", "large_program.bin", program_image())
    write(out, "dbase_translator", "large_program.prg", dbase_program())
    write(out, "dbase_translator", "large_form.prg", dbase_form())
    pas, lsp = pascal_and_lisp()
    write(out, "dbase_translator", "large_skeleton.pas", pas)
    write(out, "dbase_translator", "large_reader.lsp", lsp)
    write(out, "projectfile", "large_project.pro", project_file())
    write(out, "projectfile", "large_favorites.ini", favorites_file("dBaseFavorites", 20000))
    write(out, "localesfiles", "large_favorites.ini", favorites_file("Favorites", 20000).replace(b": ", b" = "))
    write(out, "topics", "large_topics.txt", topics_file())
    write(out, "cataloguedocument", "large_catalogue.mo", plain)
    write(out, "cataloguedocument", "large_catalogue.po", po_file(8000))
    for name, data in zip(("large_utf8_mark.prg", "large_latin1_crlf.prg", "large_mixed.prg"), sources()):
        write(out, "sourcefile", name, data)
    write(out, "doxyinclude", "large_chain", include_chain())
    doxygen_default(out)
    os.makedirs(os.path.join(out, "sqlitetables"), exist_ok=True)
    sqlite_database(os.path.join(out, "sqlitetables", "large.db"))
    write(out, "execimage", "small_program.bin", marshal.dumps(compile("print('hi')", "p.prg", "exec")))


if __name__ == "__main__":
    main()
