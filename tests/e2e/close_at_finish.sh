#!/usr/bin/env bash
# Closing the game on the finish screen keeps the reward. The autopilot races the first
# level in a window under Xvfb and stays on the finish screen without claiming; SIGTERM
# then closes the game, which must count the reward in and save it as the claim would.
# While it runs, a second copy on the same data folder is told so: headless it ends with
# 1, in a window it plays without writing.
#   close_at_finish.sh GAME E2E_CHECK WORK_DIR
set -u
game=$1 check=$2 work=$3

. "$(dirname "$0")/game_in_window.sh"
run_again_under_xvfb 550 "Xvfb" "$@"

log=$work/game.log
data=$work/data

# --frames only ends a game that would otherwise be left running.
"$game" --autopilot --hold-claim --log-states --seed 7 --data-dir "$data" --frames 100000 >"$log" 2>&1 &
pid=$!
wait_for "GlobalState is Menu" 60 || fail "the game did not reach its menu"
saved=$(cat "$data/data")

status=0
"$game" --headless --data-dir "$data" >"$work/second-headless.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a second headless copy exited with $status, not 1"
grep -q "another Snack Sprint is using $data" "$work/second-headless.log" ||
  fail "the second headless copy did not say why: $(cat "$work/second-headless.log")"
status=0
"$game" --data-dir "$data" --frames 30 >"$work/second-window.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a second copy in a window exited with $status"
grep -q "another Snack Sprint is using $data: playing without saving" "$work/second-window.log" ||
  fail "the second copy in a window did not say so: $(cat "$work/second-window.log")"
[ "$(cat "$data/data")" = "$saved" ] || fail "the second copy wrote the save file"

wait_for "GlobalState changed to Finish" 400 || fail "the race did not reach the finish"
sleep 2  # on the finish screen, the reward shown and not claimed
grep -q "GlobalState changed to Menu" "$log" && fail "the reward was claimed: nothing left to keep"
close_game

kept=$(grep -o 'Closed on the finish screen: the reward of [0-9]* coins is kept, coins [0-9]*' "$log")
[ -n "$kept" ] || { echo "FAIL: no line for the reward kept at the close"; exit 1; }
coins=${kept##*coins }
# The level moved on at the finish; the coins are the ones picked up and the reward.
"$check" save "$data/data" 1 "$coins" || { echo "FAIL: save file"; exit 1; }
echo "the reward of the finish screen was kept at the close"
