#!/usr/bin/env bash
# The first race in a real window under Xvfb: the autopilot taps to play, steers through
# the engine's injected input, claims the reward, and the game quits at the next level's
# menu. Then the log, the save file and the three pictures are checked.
#   window_race.sh GAME E2E_CHECK WORK_DIR
set -u
game=$1 check=$2 work=$3
here=$(dirname "${BASH_SOURCE[0]}")

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
log=$work/game.log
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --frames only stops a game that never gets there; the race takes some 6000 frames at the
# game's 120 per second, fewer where drawing is slower. The time limit is for a hang.
status=0
timeout --kill-after=20 500 bash "$here/under_xvfb.sh" "$game" --autopilot --log-states --seed 7 --data-dir "$work/data" \
  --screenshots "$work/shots" --quit-after-races 1 --frames 60000 >"$log" 2>&1 || status=$?
echo "--- game log"
cat "$log"
echo "---"
[ "$status" -eq 0 ] || fail "the game exited with status $status"

# The states in order, the one it starts from first.
path=$(sed -n 's/.*GlobalState \(is\|changed to\) \([A-Za-z]*\) (GlobalStateTypeVariable).*/\2/p' "$log" | tr '\n' ' ')
[ "$path" = "Menu InGame Finish Menu " ] || fail "states went '$path', not 'Menu InGame Finish Menu'"

over=$(grep -o 'Race 1 over: next level [0-9]*, coins [0-9]*' "$log" | head -n 1)
coins=${over##*coins }
[ -n "$over" ] || fail "no line for the end of the first race"
[ -n "$over" ] && [ "${over#*next level }" != "2, coins $coins" ] && fail "not at level 2 after the race: $over"
[ -n "$coins" ] && [ "$coins" -gt 0 ] 2>/dev/null || fail "no coins after a finished race: '$over'"

# The save file: Base64 of the compact JSON record, level 1 (the second) and the coins.
"$check" save "$work/data/data" 1 "${coins:-0}" || fail "save file"

# Which stage a picture shows is the game's own word: it logs each picture it writes, in
# order with the changes of state, so each picture's line must come in its own stage.
taken=$(sed -n -e 's/.*GlobalState \(is\|changed to\) \([A-Za-z]*\) (GlobalStateTypeVariable).*/\2/p' \
  -e 's/.*Screenshot: .*\/\([a-z]*\)\.png$/\1/p' "$log" |
  awk '/^[A-Z]/ { state = $0; next } { printf "%s:%s ", $0, state }')
for want in menu:Menu race:InGame finish:Finish; do
  case " $taken" in *" $want "*) ;; *) fail "${want%%:*}.png was not taken in ${want#*:} (pictures and states: $taken)" ;; esac
done

for stage in menu race finish; do
  "$check" "$stage" "$work/shots/$stage.png" || fail "$stage.png"
done
# The finish panel and its claim button are what only the finish screen has, and what no
# course can draw; the menu and the race pictures are told apart by the log above, since the
# course can put white in any band of the race's picture (the start line's stripes do).
for wrong in "race finish" "finish race" "menu finish" "finish menu"; do
  set -- $wrong
  if "$check" "$1" "$work/shots/$2.png" >/dev/null; then fail "$2.png passes as the $1"; fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; files in $work"
  exit 1
fi
echo "the race in a window went through"
