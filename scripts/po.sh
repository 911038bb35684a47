#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The catalogs, with GNU gettext's own tools:
#   scripts/po.sh update [SOURCE-ROOT]   (make po) the template po/vestrin-cli.pot
#       from the sources, and every po/LANG.po of po/LINGUAS merged with it
#   scripts/po.sh check [SOURCE-ROOT]    (a test) fails, naming them, on texts
#       the template lacks or holds no longer, and on any untranslated, fuzzy
#       or stale entry of a catalog
# The texts are those the C++ passes to Tr and TrN and those the page's
# JavaScript marks with N_ (and those of the helpers Say and range that
# pass their text on to Tr).
set -eu
mode=${1:?update or check}
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
cd "$root"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The tool's, the engines' and the page's sources; not the tests.
find cli optimality i18n methods files table screen shell report platform \
     -name '*.cpp' -o -name '*.h' -o -name 'web_*.js' 2>/dev/null | LC_ALL=C sort > "$tmp/files"
xgettext --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --add-location=file \
  -k -kTr:1 -kTrN:1,2 -kSay:1 -krange:3,3t -kN_:1 --package-name=vestrin-cli --msgid-bugs-address=https://github.com/vestrin/vestrin/issues \
  --copyright-holder="VESTRIN developers" -f "$tmp/files" -o "$tmp/vestrin-cli.pot"
# The date of the run is no part of the texts.
sed -i '/^"POT-Creation-Date:/d' "$tmp/vestrin-cli.pot"

if [ "$mode" = update ]; then
  cp "$tmp/vestrin-cli.pot" po/vestrin-cli.pot
  for lang in $(grep '^[a-z]' po/LINGUAS); do
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file --add-location=file \
      "po/$lang.po" po/vestrin-cli.pot
    # A text the sources no longer have goes, rather than stay as #~.
    msgattrib --no-obsolete --sort-by-file --add-location=file -o "po/$lang.po" "po/$lang.po"
  done
  exit 0
fi

fail=0
if ! diff -u po/vestrin-cli.pot "$tmp/vestrin-cli.pot" > "$tmp/pot.diff"; then
  echo "po/vestrin-cli.pot is not the template of the sources (make po):"
  grep '^[-+]msgid' "$tmp/pot.diff" || head -20 "$tmp/pot.diff"
  fail=1
fi
for lang in $(grep '^[a-z]' po/LINGUAS); do
  po=po/$lang.po
  msgfmt --check --output-file=/dev/null "$po" || fail=1
  msgmerge --quiet --no-fuzzy-matching -o "$tmp/$lang.po" "$po" "$tmp/vestrin-cli.pot"
  # Every value of the English text has its place in each form of the
  # translation: a lost {2} would drop a number from the message.
  msgattrib --no-obsolete -o "$tmp/$lang.all" "$tmp/$lang.po"
  python3 - "$tmp/$lang.all" "$po" <<'PY' || fail=1
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
def joined(chunk):
    return "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', chunk))
bad = 0
for block in text.split("\n\n"):
    m = re.search(r'^msgid ((?:".*"\n?)+)', block, re.M)
    if not m or joined(m.group(1)) == "":
        continue
    want = set(re.findall(r"\{\d\}", joined(m.group(1))))
    plural = re.search(r'^msgid_plural ((?:".*"\n?)+)', block, re.M)
    if plural:
        want |= set(re.findall(r"\{\d\}", joined(plural.group(1))))
    for s in re.finditer(r'^msgstr(?:\[\d\])? ((?:".*"\n?)+)', block, re.M):
        have = set(re.findall(r"\{\d\}", joined(s.group(1))))
        # a singular form may leave out the count it says in words ("D1")
        if have != want and not (plural and have < want and have):
            print(f"{sys.argv[2]}: {joined(m.group(1))[:60]!r}: values {sorted(have)}, not {sorted(want)}")
            bad = 1
sys.exit(bad)
PY
  # The glossary's words that the language does not use.
  python3 - "$tmp/$lang.all" "$po" "$lang" docs/glossary.md <<'PY' || fail=1
import re, sys
po, name, lang, glossary = sys.argv[1:]
column = {"cs": 3, "sk": 4}[lang]
forbidden = []
for line in open(glossary, encoding="utf-8"):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if line.startswith("|") and len(cells) == 5:
        forbidden += re.findall(r"`([^`]+)`", cells[column])
text = open(po, encoding="utf-8").read()
bad = 0
for block in text.split("\n\n"):
    msgid = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', (re.search(r"^msgid ((?:\".*\"\n?)+)", block, re.M) or [""])[0]))
    for s in re.finditer(r'^msgstr(?:\[\d\])? ((?:".*"\n?)+)', block, re.M):
        translation = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', s.group(1))).lower()
        for word in forbidden:
            if word.lower() in translation:
                print(f"{name}: {msgid[:60]!r}: \"{word}\", which docs/glossary.md leaves out")
                bad = 1
sys.exit(bad)
PY
  for what in untranslated fuzzy stale; do
    case $what in
      untranslated) msgattrib --untranslated --no-obsolete -o "$tmp/$what" "$tmp/$lang.po" ;;
      fuzzy) msgattrib --only-fuzzy -o "$tmp/$what" "$po" ;;
      stale) { msgattrib --only-obsolete -o - "$tmp/$lang.po"; msgattrib --only-obsolete -o - "$po"; } > "$tmp/$what" ;;
    esac
    if [ -s "$tmp/$what" ] && grep -q '^\(#~ \)\?msgid "[^"]' "$tmp/$what"; then
      echo "$po: $what:"
      grep '^\(#~ \)\?msgid "[^"]\|^\(#~ \)\?msgid ""$' "$tmp/$what" | grep -v '^msgid ""$' | sed 's/^/  /'
      fail=1
    fi
  done
done
exit $fail
