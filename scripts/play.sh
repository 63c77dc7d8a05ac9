#!/usr/bin/env bash
# Installs what is needed, builds the game and plays it: in a window where there is a
# display, otherwise one headless race whose result is printed. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target snacksprint
exe=build/release/app/snacksprint
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
else
  exec "$exe" --headless "$@"
fi
