#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The bash completion of vestrin-cli, sourced from FILE and called as bash
# calls it, with COMP_WORDS and COMP_CWORD, in a folder of sample files. Given
# the program, it also checks that every command and option its --help names
# is completed, so that a new one cannot be forgotten here.
#   tests/package/completion_test.sh FILE [VESTRIN-CLI]
set -uo pipefail
file=$(realpath "$1")
program=${2:+$(realpath "$2")}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir tasks
touch task.vsn OLD.VSN table.csv screen.png steps.html notes.txt

# shellcheck source=/dev/null
source "$file" || { echo "FAIL: $file does not source"; exit 1; }
registered=$(complete -p vestrin-cli 2>&1)
[[ $registered == "complete -F _vestrin_cli vestrin-cli" ]] || { echo "FAIL: registered as: $registered"; exit 1; }

fails=0
# expect "WANTED, sorted and space-separated" WORD... ; the last word is the one
# being completed.
expect() {
  local wanted=$1
  shift
  COMP_WORDS=(vestrin-cli "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _vestrin_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ')
  if [[ $got != "$wanted" ]]; then
    echo "FAIL: vestrin-cli $* <Tab> gave \"$got\", wanted \"$wanted\""
    fails=$((fails + 1))
  fi
}

expect "assign bottleneck check export generate import optimum ranges render show solve steps transship" ''
expect "show solve steps" s
expect "--help --version" -
expect "OLD.VSN task.vsn tasks" show ''
expect "tasks" show tasks
expect "table.csv tasks" import ''
expect "table.csv tasks" transship ''
expect "OLD.VSN task.vsn tasks" transship table.csv -o ''
expect "OLD.VSN task.vsn tasks" bottleneck task.vsn ''
expect "OLD.VSN task.vsn tasks" import table.csv -o ''
expect "table.csv tasks" export task.vsn -o ''
expect "screen.png tasks" render task.vsn -o ''
expect "OLD.VSN task.vsn tasks" solve task.vsn -o ''
expect "all best centres nw vogel" solve task.vsn --method ''
expect "best centres nw vogel" render task.vsn --method ''
expect "stored" steps task.vsn --method s
expect "steps.html tasks" steps task.vsn --html ''
expect "steps.html tasks" assign task.vsn --html ''
expect "cs en" ranges task.vsn --lang ''
expect "OLD.VSN task.vsn tasks" ranges --lang cs ''
# An option's value is neither the command nor the task file.
expect "task.vsn tasks" solve --method best t
expect "" solve task.vsn --fictitious-rate ''
expect "--fictitious-rate --fixed-costs --json --jsonl --lang --limits --max --min --representative --summary" \
  check task.vsn -
expect "--json --jsonl --lang" show task.vsn -
expect "cs en" steps task.vsn --lang ''
# A command that takes several task files offers more of them after the first.
expect "OLD.VSN task.vsn tasks" show task.vsn ''
expect "OLD.VSN task.vsn tasks" check task.vsn OLD.VSN ''
expect "OLD.VSN task.vsn tasks" solve task.vsn --method nw ''
# One that takes one file offers its options after it.
expect "--fictitious-rate --fixed-costs --force --json --jsonl --lang --limits --max --method --min --output \
--representative -o" render task.vsn ''
expect "OLD.VSN task.vsn tasks" import table.csv --output ''
expect "--time-limit" optimum task.vsn --t
expect "--fictitious-rate --fixed-costs --force --html --iterations --json --jsonl --lang --latex --limits --max --method \
--min --representative --time-limit" steps task.vsn --
expect "--fictitious-rate --fixed-costs --force --html --json --jsonl --lang --limits --max --min --representative" \
  ranges task.vsn --
expect "--fictitious-rate --fixed-costs --force --json --jsonl --lang --limits --max --method --min --output \
--representative -o" \
  solve task.vsn -
expect "tasks" generate -o ''
expect "any during none start" generate --degenerate ''
expect "tasks" steps task.vsn --latex ''
expect "--moodle --moodle-weights" generate --mo
expect "--round --rounds" generate --count 3 --ro
expect "--rates --round --rounds" generate --r
expect "" generate --seed ''

if [[ -n $program ]]; then
  help=$(LC_ALL=C.UTF-8 "$program" --help) || { echo "FAIL: $program --help"; exit 1; }
  COMP_WORDS=(vestrin-cli '') COMP_CWORD=1
  _vestrin_cli
  commands=" ${COMPREPLY[*]} "
  offered=" --help --version "
  mapfile -t listed < <(awk '/^Commands:/ { c = 1; next } /^Options:/ { c = 0 } c && /^  [a-z]+ / { print $1 }' <<<"$help")
  mapfile -t options < <(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
  [[ ${#listed[@]} -gt 0 && ${#options[@]} -gt 0 ]] || { echo "FAIL: no commands or options found in --help"; exit 1; }
  for command in "${listed[@]}"; do
    [[ $commands == *" $command "* ]] || { echo "FAIL: the command $command is not completed"; fails=$((fails + 1)); }
    COMP_WORDS=(vestrin-cli "$command" task.vsn -) COMP_CWORD=3
    _vestrin_cli
    offered+="${COMPREPLY[*]} "
  done
  for option in "${options[@]}"; do
    [[ $offered == *" $option "* ]] || { echo "FAIL: the option $option is offered for no command"; fails=$((fails + 1)); }
  done
fi

[[ $fails -eq 0 ]] || exit 1
echo "completion: all cases pass"
