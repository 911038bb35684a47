#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The program installs as a desktop program: binaries, man pages, desktop
# entry, icons, metainfo, file type, completion, examples and documents.
# Usage: tests/install_layout_test.sh path/to/cmake path/to/build-tree
set -eu
cmake=$1
build=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
"$cmake" --install "$build" --prefix "$d" >/dev/null
for f in bin/vestrin bin/vestrin-cli \
         share/man/man1/vestrin.1.gz share/man/man1/vestrin-cli.1.gz share/man/cs/man1/vestrin-cli.1.gz \
         share/applications/vestrin.desktop share/icons/hicolor/scalable/apps/vestrin.svg \
         share/icons/hicolor/16x16/apps/vestrin.png share/icons/hicolor/256x256/apps/vestrin.png \
         share/metainfo/io.github.vestrin.vestrin.metainfo.xml share/mime/packages/vestrin.xml \
         share/bash-completion/completions/vestrin-cli \
         share/doc/vestrin-cli/examples/textbook.csv share/doc/vestrin-cli/examples/textbook.vsn \
         share/doc/vestrin/README.md share/doc/vestrin/LICENSE share/doc/vestrin/NEWS \
         share/locale/cs/LC_MESSAGES/vestrin-cli.mo share/locale/sk/LC_MESSAGES/vestrin-cli.mo; do
  test -s "$d/$f" || { echo "missing $f"; exit 1; }
done
# The installed tool speaks Czech and Slovak on request even under the C
# locale, in ASCII there.
LANG=C LC_ALL= "$d/bin/vestrin-cli" --lang cs --lang xx 2>"$d/err" && { echo "--lang xx accepted"; exit 1; }
grep -q 'potrebuje jeden z jazyku cs, sk, en' "$d/err" || { echo "no Czech under LANG=C: $(cat "$d/err")"; exit 1; }
LANG=C.UTF-8 LC_ALL= "$d/bin/vestrin-cli" --lang sk --lang xx 2>"$d/err" && { echo "--lang xx accepted"; exit 1; }
grep -q 'potrebuje jeden z jazykov cs, sk, en' "$d/err" || { echo "no Slovak: $(cat "$d/err")"; exit 1; }
