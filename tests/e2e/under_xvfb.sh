#!/usr/bin/env bash
# Runs a command on a display of its own: for the unit tests that need a real window.
#   under_xvfb.sh COMMAND [ARGS...]
set -u
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec timeout --kill-after=20 300 xvfb-run -a "$@"
