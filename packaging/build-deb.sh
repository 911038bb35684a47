#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of this tree as a distribution builds them from
# the source package: in a copy FOLDER/vestrin-VERSION of the tree, with
# dpkg-buildpackage, whose output lands in FOLDER.
#   packaging/build-deb.sh FOLDER binary   the binary packages (-b)
#   packaging/build-deb.sh FOLDER source   the source package too: the
#                                          upstream tarball, .dsc and .changes
# Every file of the copy is dated SOURCE_DATE_EPOCH (debian/changelog's date
# unless it is set), so that two builds of the same tree give the same bytes
# wherever they are made. JOBS sets the parallel jobs (8 unless given).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1 kind=${2:-binary}
case $kind in
  binary) flags=(-b) ;;
  source) flags=() ;;
  *) echo "usage: $0 FOLDER binary|source" >&2; exit 2 ;;
esac

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -SVersion)
upstream=${version%-*}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$here/debian/changelog" -STimestamp)}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/vestrin-$upstream
mkdir "$tree"
# The files of the tree: those git knows of (committed or new, not ignored),
# or without git everything but build output.
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$here" --exclude='./build*' --exclude=./dist --exclude=node_modules -cf - . | tar -xf - -C "$tree"
fi
find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

if [[ $kind == source ]]; then
  # The upstream tarball is the tree without debian/, made the same way
  # every time.
  tar -C "$out" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --exclude="vestrin-$upstream/debian" -cf - "vestrin-$upstream" | xz -9 >"$out/vestrin_$upstream.orig.tar.xz"
fi
cd "$tree"
dpkg-buildpackage -us -uc "${flags[@]}" -J"${JOBS:-8}"
