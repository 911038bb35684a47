#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Every source file of TREE names its copyright holder and its licence as
# licensecheck reads them: "VESTRIN developers", and the GPL version 3 (or
# later, by its SPDX line), the metainfo CC0-1.0. Files that cannot carry a
# comment, or are documents rather than sources, are covered by
# debian/copyright's "Files: *" alone: the licence text itself, Markdown and
# NEWS, JSON and the web manifest, CSV tables and task files, pictures, and
# the Debian packaging.
#   tests/package/licence_test.sh TREE
set -uo pipefail
tree=$1
command -v licensecheck >/dev/null || { echo "FAIL: licensecheck is missing (Debian package licensecheck)"; exit 1; }
cd "$tree" || exit 1
fails=0
while IFS=$'\t' read -r file licence holder; do
  file=${file#./}
  case $file in
    LICENSE | NEWS | *.md | *.json | *.webmanifest | *.csv | *.vsn | *.png | debian/*) continue ;;
  esac
  want='General Public License, Version 3|General Public License v3.0 or later'
  [[ $file == *.metainfo.xml.in ]] && want='CC0'
  if [[ $holder != *"VESTRIN developers"* ]] || ! grep -qE "$want" <<<"$licence"; then
    echo "FAIL: $file: licence \"$licence\", copyright \"$holder\""
    fails=$((fails + 1))
  fi
done < <(find . -type d \( -name .git -o -name 'build*' -o -name node_modules -o -name dist \) -prune -o -type f -print0 |
           sort -z | xargs -0 licensecheck --machine --copyright)
[[ $fails -eq 0 ]] || { echo "$fails files without their holder or licence"; exit 1; }
echo "licensecheck: every source file names VESTRIN developers and its licence"
