#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Builds the fuzz targets with clang and runs each, SECONDS in all (default
# 60) split between them: the task file reader, the CSV importer and the
# network reader from their committed seed corpora, the practice course's
# answers and the page's calls from nothing. New inputs go to fuzz/*-run/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
each=$(( (seconds + 4) / 5 ))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" \
  --target taskfile_fuzz csv_fuzz network_fuzz practice_fuzz teach_api_fuzz
build=build-fuzz
mkdir -p fuzz/corpus-run fuzz/csv-corpus-run fuzz/network-corpus-run fuzz/practice-corpus-run \
  fuzz/teach-corpus-run
"$build/taskfile_fuzz" -max_total_time="$each" -max_len=50000 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/corpus-run fuzz/corpus
# Short inputs find most faults fastest, so half of the CSV's time goes to
# texts of up to 8 kB; the other half to texts of up to 80 kB, which covers a
# full 50 x 50 task with every block at its widest numbers (75,417 bytes,
# fuzz/csv-corpus/full-50x50.csv).
short=$(( (each + 1) / 2 ))
"$build/csv_fuzz" -max_total_time="$short" -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/csv-corpus-run fuzz/csv-corpus
"$build/csv_fuzz" -max_total_time="$short" -max_len=81920 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/csv-corpus-run fuzz/csv-corpus
"$build/network_fuzz" -max_total_time="$each" -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/network-corpus-run fuzz/network-corpus
# A task of up to 5 x 5 and a run of answers or calls fit in 4 kB.
"$build/practice_fuzz" -max_total_time="$each" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/practice-corpus-run
"$build/teach_api_fuzz" -max_total_time="$each" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/teach-corpus-run
