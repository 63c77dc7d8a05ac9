#!/usr/bin/env bash
# Installs what is needed, builds every target and runs every test.
#   scripts/test.sh            release build, whole suite
#   scripts/test.sh asan       the same under address and undefined-behaviour sanitizers
# The release run also fuzzes the save, level, tuning and looks loaders for a short while each
# (SNACK_FUZZ_SECONDS, default 20; 0 skips it) before the test suite, and afterwards builds
# the web page and plays it in headless Chromium (scripts/web.sh test).
# SNACK_JOBS sets the parallelism of the builds and the tests. With CI=true (as CI runs it)
# warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/install-deps.sh
jobs="${SNACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"  # SNACK_JOBS shares a busy machine
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset "$preset" -DSNACK_WERROR="$werror" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
fuzz_seconds="${SNACK_FUZZ_SECONDS:-20}"
if [ "$preset" = release ] && [ "$fuzz_seconds" != 0 ]; then
  echo "Fuzzing the save, level, tuning and looks loaders for ${fuzz_seconds} s each"
  scripts/fuzz.sh "$fuzz_seconds" 2>&1 | grep -E "^Fuzzing|stat::number_of_executed_units|ERROR|failed|crash-"
fi
ctest --preset "$preset" -j "$jobs"
if [ "$preset" = release ]; then
  echo "The web build, played in headless Chromium"
  scripts/web.sh test
fi
