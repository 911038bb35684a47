#!/usr/bin/env bash
# Builds the task file fuzz target with clang and runs it for SECONDS (default
# 60) from the committed seed corpus; new inputs go to fuzz/corpus-run/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${FUZZ_BUILD:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESTRIN_FUZZ=ON -DVESTRIN_TESTS=OFF -DVESTRIN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target taskfile_fuzz
mkdir -p fuzz/corpus-run
exec "$build/taskfile_fuzz" -max_total_time="$seconds" -max_len=50000 \
  -print_final_stats=1 fuzz/corpus-run fuzz/corpus
