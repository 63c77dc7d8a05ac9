#!/usr/bin/env bash
# The window is made whichever way the X server offers GL: GLX where it has it (a software
# GL then hands its pictures over in shared memory), GLES through EGL where it has none.
# Each way draws a few frames of the menu and quits cleanly, and the log says which it took.
#   window_ways.sh GAME WORK_DIR
set -u
game=$1 work=$2
here=$(dirname "${BASH_SOURCE[0]}")
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
failures=0
# server arguments | what the window's line must say | what it must not
while IFS='|' read -r server want wrong; do
  log=$work/game.log
  status=0
  XVFB_ARGS=$server timeout --kill-after=10 60 bash "$here/under_xvfb.sh" "$game" --frames 30 \
    --data-dir "$work/data" >"$log" 2>&1 || status=$?
  line=$(grep -o 'Window [0-9]*x[0-9]*, .*' "$log" | head -n 1)
  if [ "$status" -ne 0 ] || [ -z "$line" ] || ! grep -q 'Game over after 30 frames' "$log" ||
    { [ -n "$want" ] && [[ "$line" != *"$want"* ]]; } || { [ -n "$wrong" ] && [[ "$line" == *"$wrong"* ]]; }; then
    echo "FAIL with Xvfb '$server' (status $status): window line '$line'"
    cat "$log"
    failures=$((failures + 1))
  else
    echo "Xvfb '$server': $line"
  fi
done <<'CASES'
|| through EGL
-extension GLX| through EGL|
CASES
[ "$failures" -eq 0 ] || exit 1
echo "the window opens either way"
