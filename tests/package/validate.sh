#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo checked by the freedesktop and
# AppStream tools. A missing tool skips (status 77) and says which.
#   tests/package/validate.sh desktop FILE.desktop
#   tests/package/validate.sh metainfo FILE.metainfo.xml
set -uo pipefail
kind=$1 file=$2
case $kind in
  desktop) tool=desktop-file-validate package=desktop-file-utils ;;
  metainfo) tool=appstreamcli package=appstream ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "SKIP: $tool is missing (Debian package $package; scripts/install-deps.sh test installs it)"
  exit 77
fi
if [[ $kind == desktop ]]; then
  # Hints count too: the entry should give the menus nothing to guess.
  out=$(desktop-file-validate "$file" 2>&1)
  status=$?
  [[ -n $out ]] && echo "$out"
  [[ $status -eq 0 && -z $out ]] || exit 1
else
  appstreamcli validate --no-net "$file"
fi
