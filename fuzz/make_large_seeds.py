#!/usr/bin/env python3
"""Writes large, real-shaped seeds for the fuzz targets into <out>/<target>/.

libFuzzer mutates what it is given; inputs of the size real files reach
(up to the 1 MB a text target reads) only come from seeds like these.
"""
import gzip
import json
import marshal
import os
import struct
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
    write(out, "execimage", "small_program.bin", marshal.dumps(compile("print('hi')", "p.prg", "exec")))


if __name__ == "__main__":
    main()
