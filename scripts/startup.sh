#!/usr/bin/env bash
# Times the game's start-up to its first window frame: RUNS starts (default 10) of
#   snacksprint --frames 1
# each printed with the game's own "Start-up: first frame N ms (steps)" line and the wall
# time of the whole process (which also counts quitting), then the median of both.
#   scripts/startup.sh [RUNS] [GAME ARGUMENTS...]     e.g. scripts/startup.sh 20 --width 1080 --height 2340
# Uses $DISPLAY, or starts one with xvfb-run. Needs a release build
# (cmake --preset release && cmake --build --preset release). Mesa keeps compiled shaders
# in ~/.cache/mesa_shader_cache: the first start after a driver update, or with
# MESA_SHADER_CACHE_DISABLE=true, compiles them all and takes some 400 ms longer.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/snacksprint
runs=${1:-10}
[ $# -gt 0 ] && shift
case "$runs" in '' | *[!0-9]*) echo "startup.sh: RUNS must be a whole number, not '$runs'" >&2; exit 2 ;; esac
if [ ! -x "$exe" ]; then
  echo "startup.sh: no $exe: build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup.sh: no DISPLAY and no xvfb-run: scripts/install-deps.sh installs it" >&2; exit 1; }
  exec xvfb-run -a "$0" "$runs" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: "${SDL_AUDIODRIVER:=dummy}"  # no sound device: without it the audio system's watcher slows quitting
export SDL_AUDIODRIVER

firsts=() walls=()
for i in $(seq 1 "$runs"); do
  begin=$(date +%s%N)
  "$exe" --frames 1 --data-dir "$work/data" "$@" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  end=$(date +%s%N)
  line=$(grep -o 'Start-up: .*' "$work/log" || true)
  [ -n "$line" ] || { echo "startup.sh: no start-up line in the game's log:"; cat "$work/log"; exit 1; }
  wall=$(((end - begin) / 1000000))
  first=${line#Start-up: first frame }
  first=${first%% ms*}
  firsts+=("$first") walls+=("$wall")
  echo "$i: $line; whole process $wall ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
echo "median of $runs: first frame $(median "${firsts[@]}") ms, whole process $(median "${walls[@]}") ms"
