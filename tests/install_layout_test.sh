#!/bin/sh
# The program installs as a desktop program: binaries, man pages, desktop
# entry, icon, metainfo, completion, copyright and changelog.
# Usage: tests/install_layout_test.sh path/to/cmake path/to/build-tree
set -eu
cmake=$1
build=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
"$cmake" --install "$build" --prefix "$d" >/dev/null
for f in bin/vestrin bin/vestrin-cli \
         share/man/man1/vestrin.1.gz share/man/man1/vestrin-cli.1.gz \
         share/applications/vestrin.desktop share/icons/hicolor/scalable/apps/vestrin.svg \
         share/metainfo/io.github.vestrin.Vestrin.metainfo.xml \
         share/bash-completion/completions/vestrin-cli \
         share/doc/vestrin/copyright share/doc/vestrin/changelog.gz; do
  test -s "$d/$f" || { echo "missing $f"; exit 1; }
done
