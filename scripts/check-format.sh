#!/bin/sh
# The files listed in scripts/formatted-files.txt, held to .clang-format by
# clang-format 14 (other versions lay some lines out differently). Files not
# listed yet are left alone, so that the check never stops new code from
# landing; a file joins the list once it is clean.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format-14 >/dev/null; then
  echo "clang-format-14 is missing: scripts/install-deps.sh test installs it"
  exit 1
fi
# A listed file that was removed or renamed since is passed over.
files=$(grep -v '^#' scripts/formatted-files.txt | while read -r f; do [ -e "$f" ] && echo "$f"; done)
# shellcheck disable=SC2086  # one name per line, no blanks in them
clang-format-14 --dry-run -Werror $files
echo "format-check: $(echo "$files" | wc -l) files as .clang-format lays them out"
