#!/usr/bin/env bash
# Runs a command on a display of its own, a new Xvfb of 1280 x 1024 at 24 bits:
#   under_xvfb.sh COMMAND [ARGS...]      exits 77 (skipped) where Xvfb is not installed
# XVFB_ARGS adds arguments to the server's (e.g. "-extension GLX", a server without GLX).
# Xvfb picks a free display number itself (-displayfd) and holds it from the start, so that
# two started at once never share one, as two `xvfb-run -a` can (each picks a number, then
# starts its server on it). The server ends with the command.
set -u
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp ${XVFB_ARGS:-} 3>"$work/display" 2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
# The number is written once the server takes connections.
until [ -s "$work/display" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:"
    cat "$work/server.log"
    exit 1
  fi
  sleep 0.1
done
status=0
DISPLAY=":$(head -n 1 "$work/display")" "$@" || status=$?
exit "$status"
