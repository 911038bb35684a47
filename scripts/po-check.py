#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text that the code passes to Tr or TrN has its Czech entry in
# po/cs.po, and the catalog holds no entry the code no longer uses.
#   scripts/po-check.py [SOURCE-ROOT]
# Prints what is missing or unused, by file, and exits 1 if anything is.
# A new text: add its entry under the "#: file" of its source file, as the
# entries beside it are; msgfmt --check po/cs.po checks the form.
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LIT = r'"(?:[^"\\]|\\.)*"'
CALL = re.compile(r'\bTr(N?)\(\s*(R"\((.*?)\)"|(?:' + LIT + r'\s*)+)', re.S)


def literal(chunk):
    return "".join(p[1:-1] for p in re.findall(LIT, chunk))


used = {}
for folder in ("cli", "report", "optimality", "i18n", "methods", "files", "table", "screen", "shell", "platform"):
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        continue
    for name in sorted(os.listdir(base)):
        if not name.endswith(".cpp"):
            continue
        text = open(os.path.join(base, name), encoding="utf-8").read()
        text = re.sub(r"//[^\n]*", "", text)   # a comment may name Tr("...")
        for m in CALL.finditer(text):
            if m.group(3) is not None:
                msgid = m.group(3).replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
            else:
                msgid = literal(m.group(2))
            used.setdefault(msgid, f"{folder}/{name}")

po = open(os.path.join(root, "po", "cs.po"), encoding="utf-8").read()
entries = {}
where = None
for line_block in re.split(r"\n(?=#: |msgid )", po):
    ref = re.match(r"#: (\S+)", line_block)
    if ref:
        where = ref.group(1).split(":")[0]
    m = re.search(r'^msgid ((?:"(?:[^"\\]|\\.)*"\s*)+)', line_block, re.M)
    if m:
        entries[literal(m.group(1))] = where
entries.pop("", None)


# Every text of a C++ file, however it reaches Tr (a helper may pass it on).
def texts_of(path):
    try:
        code = re.sub(r"//[^\n]*", "", open(os.path.join(root, path), encoding="utf-8").read())
    except OSError:
        return set()
    return {literal(m.group(0)) for m in re.finditer(r"(?:" + LIT + r"\s*)+", code)}


missing = [(f, k) for k, f in used.items() if k not in entries]
# An entry of a C++ file is stale when that file no longer holds its text;
# the entries of the page's JavaScript are the page's to check.
files = {}
unused = [k for k, f in entries.items() if k not in used and f and f.endswith(".cpp")
          and k not in files.setdefault(f, texts_of(f))]
for f, k in sorted(missing):
    print(f"missing in po/cs.po ({f}): \"{k[:100]}\"")
for k in unused:
    print(f"unused in po/cs.po: \"{k[:100]}\"")
print(f"{len(used)} texts, {len(missing)} missing, {len(unused)} unused")
sys.exit(1 if missing or unused else 0)
