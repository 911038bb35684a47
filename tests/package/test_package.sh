#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds nothing to report, it
# installs with dpkg into a throw-away root (never onto this machine), its
# programs, man pages, completion, desktop entry and metainfo work from there,
# and it removes without a trace. A missing tool skips its checks and says so.
#   tests/package/test_package.sh dist/vestrin_VERSION_ARCH.deb
set -uo pipefail
here=$(dirname "$(realpath "$0")")
deb=$(realpath "$1")
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
skip() { echo "SKIP: $*"; }
have() { command -v "$1" >/dev/null; }

if ! have dpkg-deb || ! have dpkg; then
  skip "dpkg is missing: nothing can be checked"
  exit 0
fi

version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $(basename "$deb") == "vestrin_${version}_${arch}.deb" ]] || fail "file name $(basename "$deb") is not vestrin_${version}_${arch}.deb"
# Depends come from the binaries (dpkg-shlibdeps), with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for p in 'libc6 (>=' 'libsdl2-2.0-0 (>=' 'libglpk40 (>=' 'libpng16-16 (>=' hershey-fonts-data; do
  [[ $depends == *"$p"* ]] || fail "Depends lacks $p: $depends"
done

# lintian, informational tags included; what it would say and what answers
# it is listed in cmake/Package.cmake.
if have lintian; then
  lintian --info --display-info --fail-on error,warning,info \
    --suppress-tags spelling-error-in-binary "$deb" >"${TMPDIR:-/tmp}/lintian.$$" 2>&1
  status=$?
  tags=$(grep -v '^running with root privileges' "${TMPDIR:-/tmp}/lintian.$$")
  rm -f "${TMPDIR:-/tmp}/lintian.$$"
  [[ -n $tags ]] && echo "$tags"
  [[ $status -eq 0 && -z $tags ]] || fail "lintian reports the tags above"
else
  skip "lintian is missing (Debian package lintian)"
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The root's own database knows none of the libraries (the programs find them
# on this machine), hence --force-depends; without root rights fakeroot lets
# dpkg hand the files to root.
dpkg_in_root=(dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-depends)
if [[ $(id -u) -ne 0 ]]; then
  if ! have fakeroot; then
    skip "fakeroot is missing (Debian package fakeroot): the package cannot be installed into a root here"
    [[ $fails -eq 0 ]] || exit 1
    exit 0
  fi
  dpkg_in_root=(fakeroot "${dpkg_in_root[@]}" --force-not-root)
fi

if ! "${dpkg_in_root[@]}" -i "$deb" >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  fail "dpkg -i into $root"
  exit 1
fi
[[ $("${dpkg_in_root[@]}" -s vestrin 2>/dev/null | sed -n 's/^Status: //p') == "install ok installed" ]] ||
  fail "dpkg does not list vestrin as installed"

bin=$root/usr/bin
"$bin/vestrin-cli" --help >"$root/help.txt" 2>&1 || fail "vestrin-cli --help ended with $?"
[[ $(head -1 "$root/help.txt") == "Usage: vestrin-cli COMMAND FILE [OPTIONS]" ]] || fail "vestrin-cli --help: $(head -1 "$root/help.txt")"
[[ $("$bin/vestrin-cli" --version) == "vestrin-cli $version" ]] || fail "vestrin-cli --version does not say $version"
# No window, no terminal: the version comes before either is touched.
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/vestrin" --version </dev/null) == "vestrin $version" ]] ||
  fail "vestrin --version does not say $version"
# The installed tool does real work: a spreadsheet in, a solved task out.
printf 'rates,O1,O2,a\nD1,1,4,10\nD2,3,2,20\nb,15,15\n' >"$root/task.csv"
if ! "$bin/vestrin-cli" import "$root/task.csv" -o "$root/task.vsn" >/dev/null ||
   [[ $(stat -c %s "$root/task.vsn") -ne 41644 ]] ||
   ! "$bin/vestrin-cli" solve "$root/task.vsn" --method best --json | grep -q '"complete": true'; then
  fail "the installed vestrin-cli does not import and solve a task"
fi

if have man; then
  for page in vestrin vestrin-cli; do
    got=$(man -M "$root/usr/share/man" -w "$page" 2>&1)
    [[ $got == "$root/usr/share/man/man1/$page.1.gz" ]] || fail "man -w $page: $got"
  done
else
  skip "man is missing (Debian package man-db)"
fi

completion=$root/usr/share/bash-completion/completions/vestrin-cli
bash "$here/completion_test.sh" "$completion" "$bin/vestrin-cli" || fail "the installed completion"
# bash-completion finds it where it looks for completions loaded on demand.
if [[ -r /usr/share/bash-completion/bash_completion ]]; then
  loaded=$(XDG_DATA_DIRS="$root/usr/share" BASH_COMPLETION_USER_DIR=/nonexistent bash -c \
    'source /usr/share/bash-completion/bash_completion; __load_completion vestrin-cli; complete -p vestrin-cli' 2>&1)
  [[ $loaded == "complete -F _vestrin_cli vestrin-cli" ]] || fail "bash-completion does not load it: $loaded"
else
  skip "bash-completion is missing: its loader is not tried"
fi

for kind_file in "desktop $root/usr/share/applications/vestrin.desktop" \
                 "metainfo $root/usr/share/metainfo/io.github.vestrin.Vestrin.metainfo.xml"; do
  # shellcheck disable=SC2086
  bash "$here/validate.sh" $kind_file
  status=$?
  [[ $status -eq 0 || $status -eq 77 ]] || fail "validate.sh $kind_file"
done
[[ $(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$root/usr/share/metainfo/io.github.vestrin.Vestrin.metainfo.xml") == "$version" ]] ||
  fail "the metainfo's release is not $version"
[[ $(zcat "$root/usr/share/doc/vestrin/changelog.gz" | head -1) == "vestrin ($version) "* ]] ||
  fail "the changelog does not begin with $version"
[[ -s $root/usr/share/icons/hicolor/scalable/apps/vestrin.svg ]] || fail "the icon is not in hicolor/scalable/apps"

if ! "${dpkg_in_root[@]}" --purge vestrin >"$root/remove.log" 2>&1; then
  cat "$root/remove.log"
  fail "dpkg --purge"
fi
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/*' -not -name '*.log' \
       -not -name 'help.txt' -not -name 'task.*')
[[ -z $left ]] || fail "left after removal: $left"
kept=$(find "$root/var/lib/dpkg/info" -mindepth 1 -not -name format)
[[ -z $kept ]] || fail "dpkg keeps files of vestrin: $kept"

[[ $fails -eq 0 ]] || { echo "$fails checks failed"; exit 1; }
echo "package: $(basename "$deb") passes"
