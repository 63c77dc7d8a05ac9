#!/usr/bin/env bash
# A new player's way to a look in a real window under Xvfb, by mouse as a finger would: the
# menu's shop button, a drag to the next page, the button that buys it, the way back, and a
# tap to play; the race must start with the player's racer in the look bought, the looks file
# must hold it and the save the coins left.
#   shop_path.sh GAME E2E_CHECK WORK_DIR
set -u
game=$1 check=$2 work=$3

. "$(dirname "$0")/game_in_window.sh"
run_again_under_xvfb 300 "Xvfb xdotool base64" "$@"

log=$work/game.log

# A first level with the coins of a few races: enough for the first look for sale (the tiger,
# 120 coins), not for the next.
mkdir -p "$work/data"
printf '%s' '{"currentLevel":0,"nbCoins":130,"soundActive":true,"vibrationActive":true}' | base64 -w 0 >"$work/data/data"

"$game" --log-states --data-dir "$work/data" --frames 100000 >"$log" 2>&1 &
pid=$!
wait_for "GlobalState is Menu" 60 || fail "the game did not reach its menu"
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Snack Sprint" | head -n 1)
[ -n "$window" ] || fail "no window named Snack Sprint"
read -r width height < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
point() { "$check" point "$1" "$2" "$width" "$height"; }
click() {
  read -r x y < <(point "$1" "$2")
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The window may take input a moment after it shows: the first click is tried a few times.
opened=
for _ in 1 2 3 4 5; do
  click menu ShopButton
  wait_for "The shop is open" 4 && { opened=1; break; }
done
[ -n "$opened" ] || fail "clicks on the shop button did not open the shop"

# A drag to the left, across the page, turns to the next look.
read -r x y < <(point shop LookWindow)
xdotool mousemove --window "$window" $((x + width / 4)) "$y" mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $((x + width / 4 - step * width / 12)) "$y"
  sleep 0.05
done
xdotool mouseup 1
wait_for "The shop shows tiger" 5 || fail "a drag did not turn to the tiger's page"

click shop ActionButton
wait_for "Bought the look tiger for 120 coins: coins 130 -> 10" 5 || fail "the button did not buy the tiger"
"$check" looks "$work/data/looks" tiger || fail "looks file"
"$check" save "$work/data/data" 0 10 || fail "save file after the purchase"

click shop CloseButton
wait_for "The shop is closed" 5 || fail "the close button did not leave the shop"
grep -q "changed to InGame" "$log" && fail "something in the shop started a race"

xdotool mousemove --window "$window" $((width / 2)) $((height * 4 / 5)) click 1
wait_for "GlobalState changed to InGame" 10 || fail "a click in the menu did not start the race"
wait_for "The player's racer wears tiger" 5 || fail "the racer does not race in the look bought"

close_game
echo "the shop's path went through: the tiger bought, worn in the next race"
