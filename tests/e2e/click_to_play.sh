#!/usr/bin/env bash
# A mouse click on the window in the menu starts the race: SDL's mouse is the first touch,
# and a touch in the menu is the "Tap to play". The game runs without the autopilot under
# Xvfb, xdotool clicks on the window, the log must show the race starting, and the game
# must then close cleanly when asked to.
#   click_to_play.sh GAME WORK_DIR
set -u
game=$1 work=$2

. "$(dirname "$0")/game_in_window.sh"
run_again_under_xvfb 300 "Xvfb xdotool" "$@"

log=$work/game.log

# --frames only ends a game that would otherwise be left running.
"$game" --log-states --data-dir "$work/data" --frames 100000 >"$log" 2>&1 &
pid=$!
wait_for "GlobalState is Menu" 60 || fail "the game did not reach its menu"
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Snack Sprint" | head -n 1)
[ -n "$window" ] || fail "no window named Snack Sprint"
grep -q "changed to InGame" "$log" && fail "the race started before any click"

# Below the middle, where "Tap to play" is; clear of the switches and the coin counter.
read -r width height < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
# The window may be shown a moment before it takes input on a busy machine: a click that came
# too early is tried again, a few times, while the game stays in its menu.
started=
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$window" $((width / 2)) $((height * 4 / 5)) click 1
  wait_for "GlobalState changed to InGame" 6 && { started=1; break; }
  kill -0 "$pid" 2>/dev/null || break
done
[ -n "$started" ] || fail "clicks in the menu did not start the race"

close_game
echo "a click started the race"
