#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz, then fuzzes each loader
# (the save file, the level files, the tuning file, the looks file) for N seconds each (default 30),
# starting from the seeds in tools/fuzz/corpus/<name>.
#
#   scripts/fuzz.sh [SECONDS]
#
# New inputs go to build/fuzz/corpus/<name>; a failing input is written to build/fuzz/ as
# crash-<hash> and the script exits non-zero. Replay one with, for example:
#   build/fuzz/tools/fuzz/level_loader_fuzz build/fuzz/crash-<hash>
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
targets=(save level tuning looks)
"$root/scripts/install-deps.sh"  # clang and its fuzzing runtime among them

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DSNACK_FUZZ=ON -DSNACK_BENCH=OFF >/dev/null
cmake --build "$build" ${SNACK_JOBS:+-j "$SNACK_JOBS"} --target "${targets[@]/%/_loader_fuzz}"

for name in "${targets[@]}"; do
  # The first folder receives what the fuzzer finds; the checked-in seeds stay as they are.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "Fuzzing the $name loader for ${seconds} s"
  "$build/tools/fuzz/${name}_loader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus" "$root/tools/fuzz/corpus/$name"
done
