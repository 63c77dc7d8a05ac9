#!/usr/bin/env bash
# How fast the game plays without a window: RUNS (default 3) headless runs of RACES races
# (default 20) by the autopilot, each on one core (CORE, default 2, through taskset), and for
# each the game's own "Simulated N s in M frames" against the CPU time (user and system) of
# the whole process, start-up included; then the median.
#   scripts/headless-speed.sh [RACES] [RUNS] [CORE]
# Simulated seconds per CPU second is a reading of this machine at this moment: to compare
# two builds, run both at the same time on two cores (or read bench's game_over_bullet, the
# game against its raw-Bullet floor in one run). Needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/snacksprint
races=${1:-20}
runs=${2:-3}
core=${3:-2}
for n in "$races" "$runs" "$core"; do
  case "$n" in '' | *[!0-9]*) echo "headless-speed.sh: '$n' is not a whole number" >&2; exit 2 ;; esac
done
if [ ! -x "$exe" ]; then
  echo "headless-speed.sh: no $exe: build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

speeds=()
for i in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  TIMEFORMAT='%3U %3S'
  { time taskset -c "$core" "$exe" --headless --quiet --races "$races" --seed "$i" --data-dir "$work/data" \
      >"$work/out"; } 2>"$work/time" || { cat "$work/out" "$work/time"; exit 1; }
  line=$(grep -o 'Simulated .* frames' "$work/out" || true)
  [ -n "$line" ] || { echo "headless-speed.sh: no 'Simulated' line in the game's output:"; cat "$work/out"; exit 1; }
  seconds=$(echo "$line" | awk '{ gsub(",", "", $2); print $2 }')
  cpu=$(tail -1 "$work/time" | awk '{ print $1 + $2 }')
  speed=$(awk -v s="$seconds" -v c="$cpu" 'BEGIN { printf "%.0f", (c > 0 ? s / c : 0) }')
  echo "$line, $cpu s of CPU: $speed simulated seconds per CPU second"
  speeds+=("$speed")
done
median=$(printf '%s\n' "${speeds[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "Median over $runs runs of $races races: $median simulated seconds per CPU second"
