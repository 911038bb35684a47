#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each from its committed seed
# corpus, the task file reader and the CSV importer, SECONDS in all (default
# 60) split between them; new inputs go to fuzz/corpus-run/ and
# fuzz/csv-corpus-run/. Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
each=$(( (seconds + 1) / 2 ))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target taskfile_fuzz csv_fuzz
build=build-fuzz
mkdir -p fuzz/corpus-run fuzz/csv-corpus-run
"$build/taskfile_fuzz" -max_total_time="$each" -max_len=50000 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/corpus-run fuzz/corpus
# A CSV of a full 50 x 50 task with every block is about 60 kB; longer inputs
# only slow the search down.
"$build/csv_fuzz" -max_total_time="$each" -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$build/" fuzz/csv-corpus-run fuzz/csv-corpus
