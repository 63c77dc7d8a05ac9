#!/usr/bin/env bash
# Installs what is needed, builds every target and runs every test.
#   scripts/test.sh            release build, whole suite
#   scripts/test.sh asan       the same under address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
