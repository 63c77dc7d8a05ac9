#!/usr/bin/env bash
# Installs what is needed, builds the game and plays it: in a window where there is a
# display, otherwise one headless race whose result is printed. Extra arguments go to the game.
# The headless race plays on a temporary data folder, so the player's save is left as it is,
# unless --data-dir (or SNACK_DATA_DIR) names one. SNACK_JOBS sets the build parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${SNACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target snacksprint
exe=build/release/app/snacksprint
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
for a in "$@"; do
  case "$a" in --data-dir | --data-dir=*) exec "$exe" --headless "$@" ;; esac
done
[ -n "${SNACK_DATA_DIR:-}" ] && exec "$exe" --headless "$@"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "No display: one headless race, on a temporary data folder (your save is left as it is)"
"$exe" --headless --data-dir "$data" "$@"
