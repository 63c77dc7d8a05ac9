# Sourced by the window checks that drive a running game: the script runs itself again under
# Xvfb, then waits for lines of the game's log ($log, the game's process $pid).

# Outside Xvfb: skipped (exit 77) unless every tool named is installed; else $work is made
# afresh and the calling script runs again under Xvfb, killed after SECONDS.
#   run_again_under_xvfb SECONDS "TOOL ..." "$@"
run_again_under_xvfb() {
  local seconds=$1 tools=$2 tool
  shift 2
  [ "${E2E_INSIDE_XVFB:-}" = 1 ] && return 0
  for tool in $tools; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed: skipped"
      exit 77
    fi
  done
  rm -rf "$work"
  mkdir -p "$work"
  E2E_INSIDE_XVFB=1 exec timeout --kill-after=20 "$seconds" bash "$(dirname "$0")/under_xvfb.sh" bash "$0" "$@"
}

# Waits up to $2 seconds for the pattern $1 in the game's log; false once the game is gone.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

fail() {
  echo "FAIL: $*"
  echo "--- game log"
  cat "$log"
  kill "$pid" 2>/dev/null
  exit 1
}

# Asks the game to close (SIGTERM, as a window manager's close does), prints its log, and
# fails unless it exits cleanly.
close_game() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  echo "--- game log"
  cat "$log"
  [ "$status" -eq 0 ] || { echo "FAIL: the game exited with status $status when asked to close"; exit 1; }
}
