#!/usr/bin/env bash
# The window's real frame time at a size, with the swap, against its floor on the same GL in
# the same run: a full-screen textured quad a frame (tools/quad_floor) drawn the same way,
# through the same window and swap. Both run in turn on one Xvfb display, ROUNDS times, so
# that the machine's load falls on both alike; each reads its frame times from the window's
# once-a-second line ("Frames: M ms median, P ms 95th percentile, ..."), the first two seconds
# of each run left out (start-up, the menu). Prints each round and the medians over all:
#   scripts/frames.sh [WIDTH HEIGHT [ROUNDS [SECONDS]]]     default 1080 2340 3 8
# The game runs with the autopilot from the menu into a race (seed 3, its own data folder).
# llvmpipe's threads: LP_NUM_THREADS, 4 unless set. Needs a release build
# (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
width=${1:-1080}
height=${2:-2340}
rounds=${3:-3}
seconds=${4:-8}
for v in "$width" "$height" "$rounds" "$seconds"; do
  case "$v" in '' | *[!0-9]*) echo "frames.sh: WIDTH, HEIGHT, ROUNDS and SECONDS are whole numbers, not '$v'" >&2; exit 2 ;; esac
done
game=build/release/app/snacksprint
floor=build/release/tools/quad_floor
for exe in "$game" "$floor"; do
  [ -x "$exe" ] || { echo "frames.sh: no $exe: build it first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
done
if [ -z "${FRAMES_SH_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "frames.sh: no xvfb-run: scripts/install-deps.sh installs it" >&2; exit 1; }
  FRAMES_SH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $((width + 16))x$((height + 16))x24" "$0" "$@"
fi
: "${LP_NUM_THREADS:=4}"
: "${SDL_AUDIODRIVER:=dummy}"
export LP_NUM_THREADS SDL_AUDIODRIVER
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The per-second medians of a log, warm-up left out, one a line.
medians() { grep -o 'Frames: [0-9.]* ms median' "$1" | tail -n +3 | awk '{print $2}'; }
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Frame time at ${width}x${height}, LP_NUM_THREADS=$LP_NUM_THREADS, $rounds rounds of $seconds s each"
: >"$work/all-game" && : >"$work/all-floor"
for round in $(seq 1 "$rounds"); do
  "$floor" "$width" "$height" "$((seconds + 2))" >"$work/floor.log" 2>&1 || { cat "$work/floor.log"; exit 1; }
  rm -rf "$work/data"
  "$game" --autopilot --seed 3 --log-frames --frames $(((seconds + 2) * 60)) --width "$width" --height "$height" \
    --data-dir "$work/data" >"$work/game.log" 2>&1 || { cat "$work/game.log"; exit 1; }
  medians "$work/floor.log" >"$work/floor" && medians "$work/game.log" >"$work/game"
  cat "$work/floor" >>"$work/all-floor" && cat "$work/game" >>"$work/all-game"
  f=$(median <"$work/floor") g=$(median <"$work/game")
  scale=$(grep -o 'Render scale .*' "$work/game.log" | tail -n 1 || true)
  awk -v r="$round" -v f="$f" -v g="$g" -v s="$scale" 'BEGIN {
    printf "round %d: game %.1f ms (%.0f fps), quad floor %.1f ms (%.0f fps), game over floor %.2f; %s\n", r, g, 1000 / g, f, 1000 / f, g / f, s }'
done
f=$(median <"$work/all-floor") g=$(median <"$work/all-game")
awk -v f="$f" -v g="$g" 'BEGIN {
  printf "median over all: game %.1f ms (%.0f fps), quad floor %.1f ms (%.0f fps), game over floor %.2f\n", g, 1000 / g, f, 1000 / f, g / f }'
