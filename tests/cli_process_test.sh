#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# vestrin-cli as a whole process: it starts without GLPK, libpng and SDL,
# and opens GLPK when a fixed-charge task needs it and libpng when it draws
# a picture. The C++ runtime is Debian's shared libstdc++, never a copy.
# Usage: tests/cli_process_test.sh path/to/vestrin-cli
set -eu
cli=$1
# The texts are English here whatever the developer's locale.
export LC_ALL=C.UTF-8
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT

needed=$(objdump -p "$cli" | awk '$1 == "NEEDED" {print $2}')
for lib in libglpk libpng libSDL2; do
  if echo "$needed" | grep -q "^$lib"; then
    echo "vestrin-cli loads $lib at start:"; echo "$needed"; exit 1
  fi
done
if ! echo "$needed" | grep -q '^libstdc++\.so'; then
  echo "vestrin-cli does not link the shared C++ runtime:"; echo "$needed"; exit 1
fi

# The second route pays 9 and carries all of D1; D2's routes pay 0 and 7.
printf 'rates,O1,O2,a\nD1,4,1,20\nD2,2,3,30\nb,25,25\nfixed costs,O1,O2\nD1,0,9\nD2,0,7\noptions,min,fixed-costs\n' \
  > "$d/t.csv"
"$cli" import "$d/t.csv" -o "$d/t.vsn" > /dev/null
"$cli" optimum "$d/t.vsn" > "$d/out.txt"
if ! grep -qx 'Optimum: 101 (proven optimal)' "$d/out.txt"; then
  echo "the fixed-charge optimum is not 101, proven:"; cat "$d/out.txt"; exit 1
fi

"$cli" render "$d/t.vsn" -o "$d/t.png" > /dev/null
if [ "$(head -c 8 "$d/t.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  echo "render wrote no PNG"; exit 1
fi

# The language follows the environment, and --lang overrides it, whatever
# locales the machine has; without UTF-8 the course's symbols are ASCII.
printf 'rates,O1,O2,a\nD1,4,1,20\nD2,2,3,30\nb,25,25\n' > "$d/s.csv"
"$cli" import "$d/s.csv" -o "$d/s.vsn" > /dev/null
check_language() {   # LC_ALL LANG ARGS... : the line expected
  expected=$1; shift
  all=$1 lang=$2; shift 2
  got=$(LC_ALL=$all LANG=$lang "$cli" steps "$d/s.vsn" "$@" | grep -m1 -e '^theta' -e '^θ')
  [ "$got" = "$expected" ] || { echo "LC_ALL=$all LANG=$lang $*: \"$got\", wanted \"$expected\""; exit 1; }
}
check_language 'θ = min(D2 O2: 25, D1 O1: 20) = 20 (nejmenší množství na poli −).' '' cs_CZ.UTF-8
check_language 'θ = min(D2 O2: 25, D1 O1: 20) = 20 (the smallest amount on a − cell).' \
  '' cs_CZ.UTF-8 --lang en
check_language 'theta = min(D2 O2: 25, D1 O1: 20) = 20 (nejmensi mnozstvi na poli -).' C '' --lang cs
check_language 'theta = min(D2 O2: 25, D1 O1: 20) = 20 (the smallest amount on a - cell).' \
  C cs_CZ.UTF-8
