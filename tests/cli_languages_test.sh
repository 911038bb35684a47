#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The tool's languages as a user meets them, whatever locales the machine
# has: Czech and Slovak with their diacritics and plural forms under UTF-8,
# pure ASCII under the C locale, the glossary's words and nothing of the
# variants it leaves out, the system's messages translated, the decimal
# comma, LANGUAGE before LANG.
#   tests/cli_languages_test.sh path/to/vestrin-cli
set -uo pipefail
cli=$1
d=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$d"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# The textbook task, a wrong table of it (a row over-shipped), an
# assignment, and tasks of 1, 2, 5 and 22 suppliers and consumers.
printf 'rates,O1,O2,O3,O4,a\nD1,4,1,2,6,40\nD2,3,5,7,2,60\nD3,8,6,3,4,50\nb,30,45,35,40\n' >"$d/textbook.csv"
{ cat "$d/textbook.csv"; printf 'amounts,O1,O2,O3,O4\nD1,30,10,0,0\nD2,0,40,25,0\nD3,0,0,10,40\n'; } >"$d/wrong.csv"
printf 'rates,O1,O2,O3,a\nD1,9,2,7,1\nD2,6,4,3,1\nD3,5,8,1,1\nb,1,1,1\noptions,min,assignment\n' >"$d/assign.csv"
sized() {   # M N: an M x N task, every availability N, every capacity M
  local m=$1 n=$2 i j
  { printf 'rates'; for ((j = 1; j <= n; ++j)); do printf ',O%d' "$j"; done; printf ',a\n'
    for ((i = 1; i <= m; ++i)); do printf 'D%d' "$i"; for ((j = 1; j <= n; ++j)); do printf ',%d' $(((i * j) % 7 + 1)); done; printf ',%d\n' "$n"; done
    printf 'b'; for ((j = 1; j <= n; ++j)); do printf ',%d' "$m"; done; printf '\n'; } >"$d/$m-$n.csv"
}
for size in "1 22" "2 5" "5 2" "22 1"; do sized $size; done
for f in "$d"/*.csv; do "$cli" import "$f" -o "${f%.csv}.vsn" >/dev/null || fail "import $f"; done

# Every command's text, for one language and one locale, with its messages.
run_all() {   # LANG-CODE LOCALE: everything on standard output and error
  local lang=$1 locale=$2 g
  g=$(mktemp -d "$d/gen-XXXX")
  {
    for c in "steps $d/textbook.vsn" "check $d/wrong.vsn" "check $d/textbook.vsn --summary" "assign $d/assign.vsn" \
             "ranges $d/textbook.vsn" "show $d/textbook.vsn" "optimum $d/textbook.vsn" "solve $d/textbook.vsn" \
             "generate -o $g/sheets --size 3x4 --limits" "--help" "steps --help" "check --help" "generate --help" \
             "show $d/missing.vsn" "show $d" "export $d/textbook.vsn -o - --json" "steps $d/textbook.vsn --lang xx"; do
      # shellcheck disable=SC2086 # the words of each case
      LANGUAGE= LC_ALL=$locale "$cli" --lang "$lang" $c 2>&1
    done
  }
  # The pages are files, UTF-8 whatever the terminal.
  cat "$g/sheets/tasks.html" "$g/sheets/key.html" >"$d/sheets-$lang-$locale.html"
  rm -rf "$g"
}

for lang in cs sk; do
  # The C locale: pure ASCII, the diacritics transliterated.
  run_all $lang C >"$d/ascii-$lang.txt"
  if LC_ALL=C grep -q '[^ -~	]' "$d/ascii-$lang.txt"; then
    fail "--lang $lang under LC_ALL=C is not ASCII: $(LC_ALL=C grep -m3 '[^ -~	]' "$d/ascii-$lang.txt")"
  fi
  # UTF-8: the letters of the language.
  run_all $lang C.UTF-8 >"$d/utf8-$lang.txt"
  cmp -s "$d/sheets-$lang-C.html" "$d/sheets-$lang-C.UTF-8.html" || fail "the sheets of --lang $lang depend on the locale"
done

# Under UTF-8 each language's own words, under C the same without diacritics.
while IFS='|' read -r lang utf8 ascii; do
  grep -qF -- "$utf8" "$d/utf8-$lang.txt" || fail "--lang $lang under UTF-8 lacks \"$utf8\""
  grep -qF -- "$ascii" "$d/ascii-$lang.txt" || fail "--lang $lang under C lacks \"$ascii\""
done <<'EOF'
cs|Výchozí řešení: „SZ roh“.|Vychozi reseni: "SZ roh".
cs|Uzavřený obvod: D2 O4 +, D3 O4 −, D3 O3 +, D2 O3 −.|Uzavreny obvod: D2 O4 +, D3 O4 -, D3 O3 +, D2 O3 -.
cs|řádek D2: množství dávají součet 65, dispozice je 60|radek D2: mnozstvi davaji soucet 65, dispozice je 60
cs|SZ roh                      670     83,56 %|SZ roh                      670     83,56 %
cs|nelze otevřít: Adresář nebo soubor neexistuje|nelze otevrit: Adresar nebo soubor neexistuje
cs|nelze otevřít: je to adresář, ne obyčejný soubor|nelze otevrit: je to adresar, ne obycejny soubor
cs|--lang potřebuje jeden z jazyků cs, sk, en|--lang potrebuje jeden z jazyku cs, sk, en
cs|Krycí čáry: řádky D1, D2, D3; 3 čáry pro n = 3|Kryci cary: radky D1, D2, D3; 3 cary pro n = 3
sk|Východiskové riešenie: „SZ roh“.|Vychodiskove riesenie: "SZ roh".
sk|Uzavretý obvod: D2 O4 +, D3 O4 −, D3 O3 +, D2 O3 −.|Uzavrety obvod: D2 O4 +, D3 O4 -, D3 O3 +, D2 O3 -.
sk|riadok D2: množstvá dávajú súčet 65, dispozícia je 60|riadok D2: mnozstva davaju sucet 65, dispozicia je 60
sk|SZ roh                      670     83,56 %|SZ roh                      670     83,56 %
sk|nemožno otvoriť: Súbor alebo adresár neexistuje|nemozno otvorit: Subor alebo adresar neexistuje
sk|nemožno otvoriť: je to adresár, nie obyčajný súbor|nemozno otvorit: je to adresar, nie obycajny subor
sk|--lang potrebuje jeden z jazykov cs, sk, en|--lang potrebuje jeden z jazykov cs, sk, en
EOF

grep -qF '<h2>Úloha 1 (01.vsn)</h2>' "$d/sheets-cs-C.html" || fail "the Czech sheet has no heading \"Úloha 1\""
grep -qF 'Po trase možno previezť najviac jej medzu' "$d/sheets-sk-C.html" || fail "the Slovak sheet is not Slovak"

# The variants the glossary leaves out, in no output of either language.
for lang in cs sk; do
  cat "$d/sheets-$lang-C.html" >>"$d/utf8-$lang.txt"
  for word in smyčk smyck slučk penále penale okraj sliby sľub 'Start:' dávk davk; do
    grep -qi -- "$word" "$d/utf8-$lang.txt" && fail "--lang $lang says \"$word\": $(grep -i -m1 -- "$word" "$d/utf8-$lang.txt")"
  done
done
# The page's panel speaks through the same catalogs: its texts are in them.
grep -q '^#: platform/web_teach.js' "$(dirname "$0")/../po/cs.po" || fail "the panel's texts are not in po/cs.po"

# Counts of 1, 2, 5 and 22 in their plural forms, in the headings of steps
# and of show.
while IFS='|' read -r lang size heading; do
  LANGUAGE= LC_ALL=C.UTF-8 "$cli" steps "$d/$size.vsn" --lang "$lang" --iterations first >"$d/out.txt" 2>&1
  grep -qF -- "$heading" "$d/out.txt" || fail "steps --lang $lang of $size: no \"$heading\" in $(sed -n 2p "$d/out.txt")"
done <<'EOF'
cs|1-22|1 dodavatel D1 a 22 odběratelů O1–O22.
cs|2-5|2 dodavatelé D1–D2 a 5 odběratelů O1–O5.
cs|5-2|5 dodavatelů D1–D5 a 2 odběratelé O1–O2.
cs|22-1|22 dodavatelů D1–D22 a 1 odběratel O1.
sk|1-22|1 dodávateľ D1 a 22 odberateľov O1–O22.
sk|2-5|2 dodávatelia D1–D2 a 5 odberateľov O1–O5.
sk|5-2|5 dodávateľov D1–D5 a 2 odberatelia O1–O2.
sk|22-1|22 dodávateľov D1–D22 a 1 odberateľ O1.
en|1-22|1 supplier D1..D1 and 22 consumers O1..O22.
en|2-5|2 suppliers D1..D2 and 5 consumers O1..O5.
EOF
while IFS='|' read -r lang size heading; do
  LANGUAGE= LC_ALL=C.UTF-8 "$cli" show "$d/$size.vsn" --lang "$lang" >"$d/out.txt" 2>&1
  grep -qF -- "$heading" "$d/out.txt" || fail "show --lang $lang of $size: no \"$heading\" in $(head -1 "$d/out.txt")"
done <<'EOF'
cs|1-22|: 1 dodavatel × 22 odběratelů; volby:
cs|2-5|: 2 dodavatelé × 5 odběratelů; volby:
cs|5-2|: 5 dodavatelů × 2 odběratelé; volby:
sk|22-1|: 22 dodávateľov × 1 odberateľ; voľby:
sk|2-5|: 2 dodávatelia × 5 odberateľov; voľby:
en|1-22|: 1 supplier x 22 consumers; options:
EOF

# The language of the environment: LANGUAGE first, then LC_ALL, LC_MESSAGES
# and LANG; --lang above them all.
while IFS='|' read -r language lc_all lang args expected; do
  # shellcheck disable=SC2086 # the words of each case
  got=$(LANGUAGE=$language LC_ALL=$lc_all LANG=$lang LC_MESSAGES= "$cli" check "$d/textbook.vsn" $args 2>&1 | sed -n 2p)
  [ "$got" = "$expected" ] || fail "LANGUAGE=$language LC_ALL=$lc_all LANG=$lang $args: \"$got\", not \"$expected\""
done <<'EOF'
||cs_CZ.UTF-8||  přípustné: ne
||sk_SK.UTF-8||  prípustné: nie
sk:cs||cs_CZ.UTF-8||  prípustné: nie
de:cs||en_US.UTF-8||  přípustné: ne
en||sk_SK.UTF-8||  feasible: no
sk||C.UTF-8||  feasible: no
sk:cs||cs_CZ.UTF-8|--lang en|  feasible: no
|C|sk_SK.UTF-8|--lang cs|  pripustne: ne
EOF

[ "$fails" -eq 0 ] || exit 1
echo "languages: cs and sk under UTF-8 and C, counts of 1, 2, 5 and 22, the environment's choice"
