#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The Debian packages as a distribution and a user get them:
#   - a second build, in a folder of another name and with the source package,
#     gives the same bytes;
#   - the first build ran the tests, the second (nocheck) did not, and the
#     packages are the same bytes;
#   - lintian, every tag shown, finds nothing that is not overridden with its
#     reason (debian/*.lintian-overrides), and every override is still needed;
#   - licensecheck names the holder and the licence of every source file;
#   - the upstream tarball, without debian/, configures, builds and passes
#     its tests; a repack version (1.1+ds-1) packages the same release;
#   - vestrin-cli's dependencies reach no SDL, vestrin's do;
#   - apt installs both from the files, resolving what they need; their tests
#     as installed (debian/tests) pass; the files, the file type, the desktop
#     entry, the metainfo, the man pages and the completion work from there;
#   - purging both leaves nothing of them behind.
#   tests/package/test_package.sh DIST OTHER-BUILD PACKAGE-BUILDS
# DIST holds vestrin_*.deb and vestrin-cli_*.deb; OTHER-BUILD is the folder
# where packaging/build-deb.sh made the source and binary packages again
# (under nocheck); PACKAGE-BUILDS holds both, binary/ the first.
# Installing needs root (or sudo), as CI has on Debian 12.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
dist=$(realpath "$1")
other=$(realpath "$2")
builds=$(realpath "$3")
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
have() { command -v "$1" >/dev/null; }
finish() {
  [[ $fails -eq 0 ]] || { echo "$fails checks failed"; exit 1; }
  echo "package: $(cd "$dist" && echo *.deb) pass"
  exit 0
}

debs=("$dist"/vestrin_*.deb "$dist"/vestrin-cli_*.deb)
for deb in "${debs[@]}"; do
  [[ -f $deb ]] || { echo "FAIL: $deb is missing (make package makes it)"; exit 1; }
done
gui=${debs[0]} cli=${debs[1]}
version=$(dpkg-deb -f "$cli" Version)
upstream=${version%-*}
changes=$other/vestrin_${version}_$(dpkg-deb -f "$cli" Architecture).changes
[[ -f $changes ]] || { echo "FAIL: $changes is missing"; exit 1; }

# Reproducible: the same tree built elsewhere gives the same packages.
for deb in "${debs[@]}"; do
  cmp -s "$deb" "$other/$(basename "$deb")" ||
    fail "$(basename "$deb") differs between two builds of the same tree (diffoscope shows how)"
done

# What each package needs, as dpkg-shlibdeps and debian/control give it.
cli_depends=$(dpkg-deb -f "$cli" Depends)
for p in 'libc6 (>=' 'libstdc++6 (>=' 'libglpk40 (>=' 'libpng16-16 (>='; do
  [[ $cli_depends == *"$p"* ]] || fail "vestrin-cli's Depends lacks $p: $cli_depends"
done
[[ $cli_depends != *sdl* && $cli_depends != *SDL* ]] || fail "vestrin-cli depends on SDL: $cli_depends"
gui_depends=$(dpkg-deb -f "$gui" Depends)
for p in 'libsdl2-2.0-0 (>=' hershey-fonts-data; do
  [[ $gui_depends == *"$p"* ]] || fail "vestrin's Depends lacks $p: $gui_depends"
done
[[ $(dpkg-deb -f "$gui" Recommends) == vestrin-cli ]] || fail "vestrin does not recommend vestrin-cli"

# lintian on the upload: the source package and every binary package, all
# tags shown, experimental and pedantic ones too.
if have lintian; then
  tags=$(lintian -EvIL +pedantic "$changes" 2>&1 | grep -E '^[EWIPX]: ')
  [[ -z $tags ]] || { echo "$tags"; fail "lintian reports the tags above"; }
else
  fail "lintian is missing (Debian package lintian)"
fi

# Tests at build time: ctest ran in the first build and passed; nocheck
# built no test at all.
grep -qE '^100% tests passed, 0 tests failed out of [0-9]+' "$builds/binary/build.log" ||
  fail "the package build ran no tests ($builds/binary/build.log)"
grep -qE 'tests passed|Test project' "$other/build.log" && fail "the nocheck build ran tests ($other/build.log)"

# Every override still needed: lintian without them reports each overridden
# tag.
if have lintian; then
  raw=$(lintian -EvIL +pedantic --no-override "$changes" 2>&1 | grep -E '^[EWIPX]: ')
  for f in "$other/vestrin-$upstream"/debian/*lintian-overrides "$other/vestrin-$upstream"/debian/source/lintian-overrides; do
    [[ -f $f ]] || continue
    while read -r tag _; do
      [[ -z $tag || $tag == \#* ]] && continue
      grep -q " $tag" <<<"$raw" || fail "$(basename "$f"): the override of $tag is no longer needed"
    done <"$f"
  done
fi

# The upstream tarball alone: no debian/, and it configures, builds and
# passes its tests (those that need no display and no browser).
upstream_tree=$builds/upstream
rm -rf "$upstream_tree"
mkdir -p "$upstream_tree"
tar -xf "$other/vestrin_$upstream.orig.tar.xz" -C "$upstream_tree"
src=$upstream_tree/vestrin-$upstream
# Copyright holder and licence of every source file, as licensecheck reads
# them (the tarball as it came, before any build).
bash "$here/licence_test.sh" "$src" || fail "licensecheck"
if [[ -e $src/debian ]]; then
  fail "the upstream tarball holds debian/"
elif ! { cmake -S "$src" -B "$upstream_tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTRIN_BENCH=OFF -DVESTRIN_TOOLS=OFF &&
         cmake --build "$upstream_tree/build" -j "${JOBS:-8}" &&
         ctest --test-dir "$upstream_tree/build" -j "${JOBS:-8}" --label-exclude 'e2e|browser' --output-on-failure
       } >"$upstream_tree/log" 2>&1; then
  tail -n 40 "$upstream_tree/log"
  fail "the upstream tarball does not build and pass its tests"
fi
# A repack (1.1+ds-1) and a backport still package this release.
for v in "$upstream+ds-1" "$upstream-1~bpo12+1"; do
  sed "1s/([^)]*)/($v)/" "$other/vestrin-$upstream/debian/changelog" >"$upstream_tree/changelog"
  sh "$here/version_test.sh" "$upstream" "$upstream_tree/changelog" >/dev/null || fail "the version $v"
done

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! sudo -n true 2>/dev/null; then
    [[ ${CI:-} == true ]] && { fail "CI installs the packages: it needs root or sudo"; finish; }
    echo "SKIP: installing the packages needs root or sudo"
    finish
  fi
  sudo=(sudo -n)
fi
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q)
# The packages go onto this machine itself: a second run of this test (from
# another checkout on a shared machine) waits until this one has purged them.
lock=${TMPDIR:-/tmp}/vestrin-package-test.lock
exec 9>>"$lock"
if ! flock -w 1800 9; then
  fail "another run of the package test held $lock for 30 minutes"
  finish
fi
installed() { [[ $(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]; }
# Left over from an earlier run that stopped half way.
for p in vestrin vestrin-cli; do
  if dpkg-query -W "$p" >/dev/null 2>&1; then "${apt_get[@]}" purge "$p" >/dev/null; fi
done

if ! "${apt_get[@]}" install --no-install-recommends "${debs[@]}" >"$other/apt-install.log" 2>&1; then
  cat "$other/apt-install.log"
  fail "apt-get install ${debs[*]}"
  finish
fi
installed vestrin && installed vestrin-cli || fail "dpkg does not list both packages as installed"

# vestrin-cli alone would bring no SDL: nothing it depends on, however far
# down, is SDL, while vestrin reaches it.
closure() { apt-cache depends --recurse --important --no-recommends "$1" 2>/dev/null | grep -oiE 'libsdl[^ ]*' | sort -u; }
[[ -z $(closure vestrin-cli) ]] || fail "vestrin-cli pulls in $(closure vestrin-cli | paste -sd' ')"
[[ -n $(closure vestrin) ]] || fail "the dependency walk finds no SDL even under vestrin"

# The tests of debian/tests, run by autopkgtest on this machine (null), the
# packages being installed already.
# autopkgtest runs dpkg without waiting for its lock, so a run that finds
# another installation under way (a shared machine) is tried again.
if have autopkgtest; then
  for try in 1 2 3; do
    rm -rf "$other/autopkgtest"
    "${sudo[@]}" autopkgtest --no-built-binaries --output-dir "$other/autopkgtest" "$other/vestrin-$upstream" -- null \
      >"$other/autopkgtest.log" 2>&1
    status=$?
    [[ $status -ne 0 ]] && grep -q 'lock was locked by another process' "$other/autopkgtest.log" || break
    sleep 20
  done
  [[ $status -eq 0 ]] || { cat "$other/autopkgtest.log"; fail "autopkgtest"; }
else
  fail "autopkgtest is missing (Debian package autopkgtest)"
fi

# The file type: the database that shared-mime-info's trigger rebuilt knows
# task files by name and by their first bytes, and the desktop database
# opens them with vestrin.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp /usr/share/doc/vestrin-cli/examples/textbook.vsn "$work/ULOHA1.VSN"
cp /usr/share/doc/vestrin-cli/examples/textbook.vsn "$work/task-without-extension"
for f in ULOHA1.VSN task-without-extension; do
  got=$(XDG_CURRENT_DESKTOP='' xdg-mime query filetype "$work/$f")
  [[ $got == application/x-vestrin-task ]] || fail "xdg-mime query filetype $f: $got"
done
got=$(XDG_CURRENT_DESKTOP='' xdg-mime query default application/x-vestrin-task)
[[ $got == vestrin.desktop ]] || fail "xdg-mime query default application/x-vestrin-task: $got"

bash "$here/validate.sh" desktop /usr/share/applications/vestrin.desktop || fail "desktop-file-validate"
metainfo=/usr/share/metainfo/io.github.vestrin.vestrin.metainfo.xml
bash "$here/validate.sh" metainfo "$metainfo" || fail "appstreamcli validate"
[[ $(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1) == "$upstream" ]] ||
  fail "the metainfo's release is not $upstream"
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/vestrin.png
  # The width and height of a PNG are the big-endian words at 16 and 20.
  [[ $(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ') == " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
    fail "$icon is not a $size x $size PNG"
done
for page in vestrin vestrin-cli; do
  [[ $(man -w "$page" 2>&1) == "/usr/share/man/man1/$page.1.gz" ]] || fail "man -w $page: $(man -w "$page" 2>&1)"
done
zcat /usr/share/man/man1/vestrin-cli.1.gz >"$work/vestrin-cli.1"
bash "$here/manpage_test.sh" "$work/vestrin-cli.1" /usr/bin/vestrin-cli || fail "the installed man page"
bash "$here/completion_test.sh" /usr/share/bash-completion/completions/vestrin-cli /usr/bin/vestrin-cli ||
  fail "the installed completion"
loaded=$(bash -c 'source /usr/share/bash-completion/bash_completion; __load_completion vestrin-cli; complete -p vestrin-cli' 2>&1)
[[ $loaded == "complete -F _vestrin_cli vestrin-cli" ]] || fail "bash-completion does not load it: $loaded"
for p in vestrin vestrin-cli; do
  for doc in copyright NEWS.gz changelog.Debian.gz; do
    [[ -s /usr/share/doc/$p/$doc ]] || fail "/usr/share/doc/$p/$doc is missing"
  done
  # The user's README, not the developers'.
  readme=$(zcat -f /usr/share/doc/$p/README.md* 2>/dev/null)
  [[ $readme == *"## Starting"* && $readme != *"make test"* ]] || fail "/usr/share/doc/$p/README.md is not the user's README"
done

# Purged, nothing of them is left: no file, no dpkg record, no file type.
dpkg-query -L vestrin vestrin-cli 2>/dev/null | sort -u >"$work/files"
"${apt_get[@]}" purge vestrin vestrin-cli >"$other/apt-purge.log" 2>&1 || { cat "$other/apt-purge.log"; fail "apt-get purge"; }
while IFS= read -r f; do
  # Their own folders go too; the shared ones (/usr/share/doc) stay.
  [[ -d $f && $f == *vestrin* ]] && fail "left after purging: the folder $f"
  [[ -z $f || -d $f ]] && continue
  [[ -e $f || -L $f ]] && fail "left after purging: $f"
done <"$work/files"
for p in vestrin vestrin-cli; do
  dpkg-query -W "$p" >/dev/null 2>&1 && fail "dpkg still knows $p: $(dpkg-query -W -f '${db:Status-Abbrev}' "$p")"
  compgen -G "/var/lib/dpkg/info/$p.*" >/dev/null && fail "dpkg keeps $(echo /var/lib/dpkg/info/"$p".*)"
done
[[ ! -e /usr/share/mime/application/x-vestrin-task.xml ]] || fail "the MIME database still has application/x-vestrin-task"
got=$(XDG_CURRENT_DESKTOP='' xdg-mime query filetype "$work/task-without-extension")
[[ $got != application/x-vestrin-task ]] || fail "after purging, a task file is still application/x-vestrin-task"
finish
