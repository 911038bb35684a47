#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The README's picture of the start screen is the program's own, drawn anew.
# Usage: tests/readme_screenshot_test.sh path/to/vestrin_screenshot docs/main-screen.png
set -eu
shot=$1
picture=$2
f=$(mktemp)
trap 'rm -f "$f"' EXIT
"$shot" "$f"
if ! cmp -s "$f" "$picture"; then
  echo "$picture is not what the program draws now: cmake --build build --target screenshot"
  exit 1
fi
