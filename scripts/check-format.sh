#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Every C++ file of the project held to .clang-format by clang-format 14
# (other versions lay some lines out differently). Tables of cases laid out
# by hand sit between "clang-format off" and "clang-format on".
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format-14 >/dev/null; then
  echo "clang-format-14 is missing: scripts/install-deps.sh test installs it"
  exit 1
fi
files=$(git ls-files '*.cpp' '*.h')
# shellcheck disable=SC2086  # one name per line, no blanks in them
clang-format-14 --dry-run -Werror $files
echo "format-check: $(echo "$files" | wc -l) files as .clang-format lays them out"
