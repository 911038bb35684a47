#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The manual page against the program's own --help: every command that --help
# lists has a line of its own in the SYNOPSIS and an entry in the DESCRIPTION,
# and every option that --help or a command's own help (COMMAND --help) names
# anywhere is an entry of the OPTIONS section, so that a command or option
# added to the program cannot be left out of the page. A translated page
# is held to the help in its language in the same way.
#   tests/package/manpage_test.sh PAGE.1 PROGRAM [LANG]
set -uo pipefail
page=$1 program=$2 lang=${3:-en}
# The sections of the page and the heading of the commands in --help, in
# the page's language.
case $lang in
  en) SYNOPSIS=SYNOPSIS DESCRIPTION=DESCRIPTION OPTIONS=OPTIONS COMMANDS=Commands: ;;
  cs) SYNOPSIS=PŘEHLED DESCRIPTION=POPIS OPTIONS=VOLBY COMMANDS=Příkazy: ;;
  *) echo "FAIL: no section names for $lang"; exit 1 ;;
esac
export LANGUAGE= LC_ALL=C.UTF-8
help=$("$program" --lang "$lang" --help) || { echo "FAIL: $program --help ended with $?"; exit 1; }
name=$(basename "$program")

# The page's text of one section, the escapes of roff taken off ("\-" is "-").
section() {
  awk -v want="$1" '/^\.SH / { on = ($0 == ".SH " want); next } on' "$page" | sed 's/\\-/-/g; s/\\(em//g'
}
synopsis=$(section "$SYNOPSIS")
description=$(section "$DESCRIPTION")
# The tags of the OPTIONS section: the line after each .TP.
tags=$(section "$OPTIONS" | awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }')

mapfile -t commands < <(awk -v head="$COMMANDS" '$0 == head { c = 1; next } /^[^ ].*:$/ { c = 0 } c && /^  [a-z]+ / { print $1 }' <<<"$help")
all_help=$help
for command in "${commands[@]}"; do
  all_help+=$'\n'$("$program" --lang "$lang" "$command" --help) ||
    { echo "FAIL: $program $command --help ended with $?"; exit 1; }
done
mapfile -t options < <(grep -oE -- '(^|[^a-z-])(--[a-z][a-z-]*|-[a-z])\b' <<<"$all_help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
if [[ ${#commands[@]} -eq 0 || ${#options[@]} -eq 0 ]]; then
  echo "FAIL: no commands or no options found in $name --help"
  exit 1
fi

fails=0
for command in "${commands[@]}"; do
  grep -qE "^\.B $name $command\$" <<<"$synopsis" ||
    { echo "FAIL: the SYNOPSIS of $page has no line for $command"; fails=$((fails + 1)); }
  # An entry's tag may name several commands (".BR import \", \" export").
  awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' <<<"$description" | grep -qE "(^|[ \"])$command([ \",]|\$)" ||
    { echo "FAIL: the DESCRIPTION of $page has no entry for $command"; fails=$((fails + 1)); }
done
for option in "${options[@]}"; do
  grep -qE -- "(^|[ \"])$option([ \",]|\$)" <<<"$tags" ||
    { echo "FAIL: the OPTIONS of $page have no entry for $option, which the help of $name names"; fails=$((fails + 1)); }
done

[[ $fails -eq 0 ]] || exit 1
echo "manpage: $page lists the ${#commands[@]} commands and ${#options[@]} options of $name --help"
