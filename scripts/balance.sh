#!/usr/bin/env bash
# The balance of the race over many seeds: for every bot, SEEDS runs (default 10) of
#   snacksprint --headless --races RACES --stats --seed S --player BOT     (RACES default 40)
# each from a new save (level 1 on), SNACK_JOBS of them at once (default: the cores). Prints per
# bot the wins in levels 1-3, 20-40 and per band of ten levels, the player's finishes and median
# finish time, and the worst of "gap max", "racers out" and "limit" over the runs' reports.
#   scripts/balance.sh [SEEDS] [RACES] [BOTS...]     e.g. scripts/balance.sh 10 40 autopilot idle
# The figures are readings of the game's balance, not checks: nothing here fails on them.
# Needs a release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/snacksprint
seeds=${1:-10}
races=${2:-40}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
bots=("$@")
[ ${#bots[@]} -gt 0 ] || bots=(autopilot idle restless one-sided)
for n in "$seeds" "$races"; do
  case "$n" in '' | *[!0-9]* | 0) echo "balance.sh: SEEDS and RACES must be whole numbers above 0, not '$n'" >&2; exit 2 ;; esac
done
if [ ! -x "$exe" ]; then
  echo "balance.sh: no $exe: build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
jobs="${SNACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: its output in $work/BOT-SEED.log, its save in a folder of its own.
run() {
  local bot=$1 seed=$2
  "$exe" --headless --quiet --races "$races" --stats --seed "$seed" --player "$bot" \
    --data-dir "$work/data-$bot-$seed" >"$work/$bot-$seed.log" 2>&1 ||
    { echo "balance.sh: $bot, seed $seed failed:" >&2; tail -5 "$work/$bot-$seed.log" >&2; return 1; }
}
export -f run
export exe races work
for bot in "${bots[@]}"; do
  for seed in $(seq 1 "$seeds"); do echo "$bot $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run "$0" "$1"'

echo "Balance over seeds 1-$seeds, $races races each (--headless --races $races --stats --seed S --player BOT)"
printf '%-10s %9s %9s %9s %9s %9s %9s %9s %9s %8s %8s %6s\n' bot "lv 1-3" "lv 20-40" "lv 1-10" "lv 11-20" \
  "lv 21-30" "lv 31-40" finished "median s" "gap max" "out" limit
for bot in "${bots[@]}"; do
  # Race lines read "Race 7: Level 7 (SnackBay): victory in 41 s"; the report's total line
  # "total  races wins median worst falls/r gap-max racers-out limit".
  cat "$work/$bot"-*.log | awk -v bot="$bot" '
    function pct(w, n) { return n ? sprintf("%d%%", 100 * w / n + 0.5) : "-" }
    /^Race [0-9]+: Level [0-9]+ / {
      level = $4 + 0; result = $6; seconds = $8 + 0; ++races
      won = result == "victory"
      if (level <= 3) { n13++; w13 += won }
      if (level >= 20 && level <= 40) { n2040++; w2040 += won }
      band = int((level - 1) / 10); if (band > 3) band = 3
      bn[band]++; bw[band] += won
      if (result != "not") times[++finished] = seconds
    }
    $1 == "total" && NF >= 9 { if ($7 > gap) gap = $7; out += $8; limit += $9 }
    END {
      n = finished
      for (i = 2; i <= n; ++i) { v = times[i]; for (j = i - 1; j >= 1 && times[j] > v; --j) times[j + 1] = times[j]; times[j + 1] = v }
      median = n == 0 ? 0 : (n % 2 ? times[(n + 1) / 2] : (times[n / 2] + times[n / 2 + 1]) / 2)
      printf "%-10s %9s %9s %9s %9s %9s %9s %9s %9.1f %8d %8d %6d\n", bot, pct(w13, n13), pct(w2040, n2040),
        pct(bw[0], bn[0]), pct(bw[1], bn[1]), pct(bw[2], bn[2]), pct(bw[3], bn[3]), finished "/" races, median, gap, out, limit
    }'
done
echo "(lv: win rate of the player over those levels; 31-40 takes every level above 30; median s: whole"
echo " seconds as the race lines print them; gap max: the most of any run; out, limit: races over all runs)"
