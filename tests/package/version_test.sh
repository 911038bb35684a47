#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# debian/changelog's top entry packages the release that project() names:
# its upstream part, after any epoch, Debian revision (with a binNMU or
# backport suffix) and repack suffix, is the project's version, so 1.1-2,
# 1.1+ds-1, 1:1.1-1+b1 and 1.1-1~bpo12+1 all package 1.1.
#   tests/package/version_test.sh PROJECT_VERSION CHANGELOG
# An upstream tarball has no debian/: the test is skipped (77).
set -eu
project=$1 changelog=$2

upstream_of() {
  v=${1#*:}
  v=${v%-*}
  for repack in +ds +dfsg +repack; do v=${v%%"$repack"*}; done
  printf '%s' "$v"
}

# The rule itself, on versions a distribution gives and on near misses.
fails=0
for case in 1.1-1:1.1 1.1-2:1.1 1.1+ds-1:1.1 1.1+dfsg1-3:1.1 1:1.1-1+b1:1.1 1.1-1~bpo12+1:1.1 \
            1.10-1:1.10 1.1.1-1:1.1.1 1.0-1:1.0 1.1:1.1; do
  got=$(upstream_of "${case%:*}")
  [ "$got" = "${case##*:}" ] || { echo "FAIL: the upstream part of ${case%:*} is $got, not ${case##*:}"; fails=1; }
done
[ $fails -eq 0 ] || exit 1

[ -f "$changelog" ] || { echo "no $changelog: an upstream tree"; exit 77; }
head=$(head -n 1 "$changelog")
version=$(printf '%s\n' "$head" | sed -n 's/^vestrin (\([^)]*\)) .*/\1/p')
[ -n "$version" ] || { echo "FAIL: the first line of $changelog is not \"vestrin (VERSION) ...\": $head"; exit 1; }
[ "$(upstream_of "$version")" = "$project" ] ||
  { echo "FAIL: $changelog is at $version, project() at $project: give the changelog an entry for $project"; exit 1; }
echo "$changelog: $version packages $project"
