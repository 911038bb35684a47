#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The upstream tarball: the files committed at HEAD (git archive), without
# the Debian packaging, under vestrin-VERSION/, the same bytes every time for
# the same commit (sorted, owner 0, every file dated SOURCE_DATE_EPOCH or
# else the commit's date).
#   packaging/dist.sh OUT.tar.xz [VERSION]
# VERSION defaults to the one of CMakeLists.txt's project().
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1
version=${2:-$(sed -n 's/^project(vestrin VERSION \([0-9.]*\) .*/\1/p' "$here/CMakeLists.txt")}
[[ -n $version ]] || { echo "dist.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
git -C "$here" rev-parse --verify -q HEAD >/dev/null || { echo "dist.sh: $here is no git checkout" >&2; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct HEAD)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$here" archive --format=tar --prefix="vestrin-$version/" HEAD -- . ':(exclude)debian' | tar -xf - -C "$work"
tar -C "$work" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner -cf - "vestrin-$version" |
  xz -9 >"$out.part"
mv "$out.part" "$out"
echo "$out"
