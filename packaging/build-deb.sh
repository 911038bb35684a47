#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Builds the Debian packages of this tree as a distribution builds them from
# the source package: in a copy FOLDER/vestrin-VERSION of the tree, with
# dpkg-buildpackage, whose output lands in FOLDER.
#   packaging/build-deb.sh FOLDER binary   the binary packages (-b)
#   packaging/build-deb.sh FOLDER source   the source package too: the
#                                          upstream tarball, .dsc and .changes
# The tree is the upstream tarball of HEAD's committed files with debian/
# beside it. Every file of the copy is dated SOURCE_DATE_EPOCH (debian/changelog's date
# unless it is set), so that two builds of the same tree give the same bytes
# wherever they are made. JOBS sets the parallel jobs (8 unless given);
# DEB_BUILD_OPTIONS=nocheck leaves the tests out, VESTRIN_WERROR=ON makes
# warnings errors.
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
# The upstream tarball is what `make dist` makes: the committed files of
# HEAD without debian/ (packaging/dist.sh); the packaging joins it from the
# same commit. A change not yet committed is not in the package.
git -C "$here" diff --quiet HEAD -- 2>/dev/null ||
  echo "build-deb.sh: the working tree has changes that are not committed; the packages are built from HEAD" >&2
"$here/packaging/dist.sh" "$out/vestrin_$upstream.orig.tar.xz" "$upstream"
tar -xf "$out/vestrin_$upstream.orig.tar.xz" -C "$out"
git -C "$here" archive --format=tar HEAD debian | tar -xf - -C "$tree"
find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
[[ $kind == source ]] || rm "$out/vestrin_$upstream.orig.tar.xz"
cd "$tree"
# The log stays beside the packages: the package test reads from it that the
# tests ran (or, under nocheck, did not).
dpkg-buildpackage -us -uc "${flags[@]}" -J"${JOBS:-8}" 2>&1 | tee "$out/build.log"
