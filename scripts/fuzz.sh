#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz, then fuzzes the save file
# loader for N seconds (default 30), starting from the seeds in tools/fuzz/corpus/save.
#
#   scripts/fuzz.sh [SECONDS]
#
# New inputs go to build/fuzz/corpus/save; a failing input is written to build/fuzz/ as
# crash-<hash> and the script exits non-zero. Replay one with:
#   build/fuzz/tools/fuzz/save_loader_fuzz build/fuzz/crash-<hash>
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DSNACK_FUZZ=ON -DSNACK_BENCH=OFF >/dev/null
cmake --build "$build" --target save_loader_fuzz

# The first folder receives what the fuzzer finds; the checked-in seeds stay as they are.
corpus="$build/corpus/save"
mkdir -p "$corpus"
"$build/tools/fuzz/save_loader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus" "$root/tools/fuzz/corpus/save"
