#!/usr/bin/env bash
# Builds the task file fuzz target with clang and runs it for SECONDS (default
# 60) from the committed seed corpus; new inputs go to fuzz/corpus-run/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target taskfile_fuzz
build=build-fuzz
mkdir -p fuzz/corpus-run
exec "$build/taskfile_fuzz" -max_total_time="$seconds" -max_len=50000 \
  -print_final_stats=1 fuzz/corpus-run fuzz/corpus
