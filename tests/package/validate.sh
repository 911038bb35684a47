#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The desktop entry and the AppStream metainfo checked by the freedesktop and
# AppStream tools. A missing tool skips (status 77) and says which.
#   tests/package/validate.sh desktop FILE.desktop
#   tests/package/validate.sh metainfo FILE.metainfo.xml
#   tests/package/validate.sh mime FILE.xml TASK.vsn
# The last builds a MIME database of FILE.xml alone and asks xdg-mime for the
# type of the task file under the names a user gives it, and of a file that
# only looks like one.
set -uo pipefail
kind=$1 file=$2
case $kind in
  desktop) tool=desktop-file-validate package=desktop-file-utils ;;
  metainfo) tool=appstreamcli package=appstream ;;
  mime) tool=mimetype package=libfile-mimeinfo-perl ;;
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
elif [[ $kind == metainfo ]]; then
  # Pedantic notes count too: the line of each note starts with its level.
  out=$(appstreamcli validate --pedantic --no-net "$file" 2>&1)
  status=$?
  echo "$out"
  [[ $status -eq 0 ]] && ! grep -qE '^[EWIP]: ' <<<"$out" || exit 1
else
  for t in update-mime-database xdg-mime; do
    command -v $t >/dev/null || { echo "SKIP: $t is missing (Debian packages shared-mime-info, xdg-utils)"; exit 77; }
  done
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  mkdir -p "$dir/data/mime/packages" "$dir/files"
  cp "$file" "$dir/data/mime/packages/"
  XDG_DATA_HOME="$dir/data" update-mime-database "$dir/data/mime" || exit 1
  cp "$3" "$dir/files/ULOHA.VSN"
  cp "$3" "$dir/files/task.vsn"
  cp "$3" "$dir/files/task-without-extension"
  printf 'VSN' >"$dir/files/other-without-extension"
  fails=0
  # xdg-mime outside a desktop asks mimetype, which reads the shared MIME
  # databases of XDG_DATA_HOME and XDG_DATA_DIRS.
  for name_type in task.vsn:application/x-vestrin-task ULOHA.VSN:application/x-vestrin-task \
                   task-without-extension:application/x-vestrin-task other-without-extension:text/plain; do
    name=${name_type%%:*} want=${name_type#*:}
    got=$(XDG_CURRENT_DESKTOP= XDG_DATA_HOME="$dir/data" XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$dir/files/$name")
    [[ $got == "$want" ]] || { echo "FAIL: xdg-mime query filetype $name: \"$got\", wanted $want"; fails=$((fails + 1)); }
  done
  [[ $fails -eq 0 ]] || exit 1
fi
