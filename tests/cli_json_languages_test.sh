#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# What vestrin-cli writes as JSON is for scripts: every command's --json
# (and generate's manifest.json) holds the same bytes whatever language the
# user's environment speaks; only the words for people follow it.
# Usage: tests/cli_json_languages_test.sh path/to/vestrin-cli
set -eu
cli=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
unset LC_ALL LC_MESSAGES LANGUAGE

# The textbook task; with route limits, one of them too tight for D2; a
# stored table that is not optimal; a surplus balanced by a fictitious
# consumer; an assignment task.
printf 'rates,O1,O2,O3,O4,a\nD1,10,2,20,11,15\nD2,12,7,9,20,25\nD3,4,14,16,18,10\nb,5,15,15,15\n' > "$d/t.csv"
printf 'rates,O1,O2,O3,a\nD1,4,1,2,20\nD2,2,3,5,30\nb,25,15,10\nlimits,O1,O2,O3\nD1,8,9,9\nD2,25,9,9\noptions,min,limits\n' \
  > "$d/l.csv"
printf 'rates,O1,O2,O3,a\nD1,4,1,2,20\nD2,2,3,5,30\nb,25,15,10\nlimits,O1,O2,O3\nD1,8,9,9\nD2,4,4,4\noptions,min,limits\n' \
  > "$d/tight.csv"
printf 'rates,O1,O2,O3,O4,a\nD1,10,2,20,11,15\nD2,12,7,9,20,25\nD3,4,14,16,18,10\nb,5,15,15,15\namounts,O1,O2,O3,O4\nD1,5,10,0,0\nD2,0,5,15,5\nD3,0,0,0,10\n' \
  > "$d/nw.csv"
printf 'rates,O1,O2,a\nD1,4,1,40\nD2,2,3,30\nb,25,25\n' > "$d/s.csv"
printf 'rates,O1,O2,O3,a\nD1,4,1,3,1\nD2,2,0,5,1\nD3,3,2,2,1\nb,1,1,1\noptions,min,assignment\n' > "$d/a.csv"
for f in t l tight nw s a; do "$cli" import "$d/$f.csv" -o "$d/$f.vsn" > /dev/null; done

run() {
  for lang in C cs_CZ.UTF-8 sk_SK.UTF-8; do
    LANG=$lang "$cli" "$@" > "$d/out.$lang" 2> /dev/null || true
  done
  for lang in cs_CZ.UTF-8 sk_SK.UTF-8; do
    if ! cmp -s "$d/out.C" "$d/out.$lang"; then
      echo "vestrin-cli $* differs under LANG=$lang:"; diff "$d/out.C" "$d/out.$lang" | head -20; exit 1
    fi
  done
  if [ ! -s "$d/out.C" ]; then echo "vestrin-cli $* wrote nothing"; exit 1; fi
}

run show "$d/t.vsn" --json
run solve "$d/t.vsn" --json
run optimum "$d/t.vsn" --json
for method in nw best centres vogel; do run steps "$d/l.vsn" --method "$method" --json; done
run steps "$d/nw.vsn" --method stored --json
run steps "$d/s.vsn" --fictitious-rate 0 --json
run check "$d/nw.vsn" "$d/tight.vsn" "$d/t.vsn" --json
run check "$d/s.vsn" --fictitious-rate 0 --json
run assign "$d/a.vsn" --json
run ranges "$d/t.vsn" --json
run bottleneck "$d/t.vsn" "$d/l.vsn" --json
printf 'nodes,kind,amount\nPraha,D,30\nKolin,P,0\nBrno,O,30\narcs,to,rate,limit\nPraha,Kolin,4\nKolin,Brno,5,40\n' > "$d/n.csv"
run transship "$d/n.csv" --json

for lang in C cs_CZ.UTF-8 sk_SK.UTF-8; do
  LANG=$lang "$cli" generate -o "$d/g.$lang" --size 3x3 --seed 7 --lang en > /dev/null
done
for lang in cs_CZ.UTF-8 sk_SK.UTF-8; do
  if ! cmp -s "$d/g.C/manifest.json" "$d/g.$lang/manifest.json"; then
    echo "generate's manifest.json differs under LANG=$lang:"; diff "$d/g.C/manifest.json" "$d/g.$lang/manifest.json" | head
    exit 1
  fi
done
echo "cli_json_languages: every --json the same under C, Czech and Slovak"
