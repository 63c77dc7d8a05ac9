#!/usr/bin/env bash
# Tries the project as a newcomer would on a bare Debian: makes a minimal root with debootstrap
# (the release this machine runs, from the archive its own apt sources name), copies in those
# sources, clones the project's committed state into it and, inside it (chroot):
#   1. scripts/play.sh as a user without sudo: must name the packages and exit 2
#   2. scripts/play.sh as root: installs, builds and plays a headless race, the save untouched
#   3. scripts/web.sh serve: installs, builds the page and serves it, up to its first page
#   4. scripts/test.sh: the whole test command
# and prints each step's result and time. Needs root, the network to the archive, some 8 GB
# of disk and, with SNACK_JOBS=4, some 15 to 30 minutes. Not part of scripts/test.sh:
# .ci/run runs it when SNACK_FRESH_MACHINE=1.
#   scripts/fresh-machine.sh [FOLDER]    the root is made in FOLDER (default: a new folder in
#                                        /var/tmp), which is removed afterwards unless
#                                        SNACK_FRESH_KEEP=1
# The steps' logs are kept in build/fresh-machine/. SNACK_JOBS and SNACK_FUZZ_SECONDS are
# passed to the steps.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
project="$PWD"
source scripts/lib/debian.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine.sh: debootstrap and chroot need root: run it as root (su -c 'scripts/fresh-machine.sh')" >&2
  exit 2
fi
ensure_packages fresh-machine.sh debootstrap git python3

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
address=$(archive_address "$release")
if [ -z "$release" ] || [ -z "$address" ]; then
  echo "fresh-machine.sh: no apt source for this machine's release ('$release') to make a root from" >&2
  exit 1
fi

root="${1:-$(mktemp -d /var/tmp/snack-fresh.XXXXXX)}"
mkdir -p "$root"
chmod 755 "$root"  # the root folder of the new system: mktemp made it the owner's only
root=$(cd "$root" && pwd)
if [ "$root" = / ] || [ -n "$(ls -A "$root")" ]; then
  echo "fresh-machine.sh: $root is not an empty folder" >&2
  exit 2
fi
logs="$project/build/fresh-machine"
rm -rf "$logs"
mkdir -p "$logs"
serve_pid=

# Whatever is still running inside the root, then its mounts, then the root itself: removed
# only once nothing of the machine's own /dev, /proc or /sys is mounted in it any more.
cleanup() {
  set +e
  [ -n "$serve_pid" ] && kill -- "-$serve_pid" 2>/dev/null
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  sleep 1
  for m in dev sys proc; do
    mountpoint -q "$root/$m" && { umount -R "$root/$m" 2>/dev/null || umount -R -l "$root/$m"; }
  done
  if grep -q " $root/" /proc/mounts; then
    echo "fresh-machine.sh: still mounted under $root, left in place:" >&2
    grep " $root/" /proc/mounts >&2
  elif [ "${SNACK_FRESH_KEEP:-}" = 1 ]; then
    echo "The root is kept in $root"
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT

results=()
failed=0
# step NAME COMMAND...: runs the command with its output in build/fresh-machine/NAME.log and
# records its result and time; the command's own checks decide the result.
step() {
  local name="$1" started=$SECONDS status=0
  shift
  echo "== $name"
  "$@" >"$logs/$name.log" 2>&1 || status=$?
  local took=$((SECONDS - started)) result=ok
  [ "$status" -eq 0 ] || { result="FAILED (status $status)"; failed=1; tail -n 40 "$logs/$name.log"; }
  results+=("$(printf '%-22s %-20s %5d s' "$name" "$result" "$took")")
  echo "   $result in $took s (log: build/fresh-machine/$name.log)"
}

# A command inside the root, as a newcomer's shell would run it: a plain environment.
inside() {
  local user="$1"
  shift
  local env=(env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    ${SNACK_JOBS:+SNACK_JOBS=$SNACK_JOBS} ${SNACK_FUZZ_SECONDS:+SNACK_FUZZ_SECONDS=$SNACK_FUZZ_SECONDS})
  if [ "$user" = root ]; then
    chroot "$root" "${env[@]}" bash -c "cd /home/player/snacksprint && $*"
  else
    chroot "$root" "${env[@]}" HOME="/home/$user" setpriv --reuid="$user" --regid="$user" --init-groups \
      bash -c "cd /home/player/snacksprint && $*"
  fi
}

make_root() {
  debootstrap --variant=minbase "$release" "$root" "$address"
  # The machine's own apt sources (and the keys they name), in place of debootstrap's list.
  rm -f "$root/etc/apt/sources.list"
  [ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/"
  local f key
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    cp "$f" "$root/etc/apt/sources.list.d/"
    for key in $(sed -n 's/^Signed-By: *\(\/.*\)/\1/p' "$f"); do
      [ -f "$root$key" ] || { mkdir -p "$root$(dirname "$key")"; cp "$key" "$root$key"; }
    done
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo "Sources copied in:"
  cat "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/* 2>/dev/null | grep -v '^#'
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  chroot "$root" useradd --create-home player
  git clone --quiet --no-hardlinks "$project" "$root/home/player/snacksprint"
  chroot "$root" chown -R player:player /home/player/snacksprint
  echo "Project at $(git -C "$project" rev-parse --short HEAD) (its committed state)"
}

play_without_sudo() {
  local status=0
  inside player scripts/play.sh 2>&1 | tee "$logs/play-without-sudo-output.txt" || status=${PIPESTATUS[0]}
  [ "$status" -eq 2 ] || { echo "expected status 2 without root or sudo, got $status"; return 1; }
  grep -q "su -c 'apt-get update && apt-get install" "$logs/play-without-sudo-output.txt" ||
    { echo "no command to install the packages with"; return 1; }
}

play_headless() {
  inside root scripts/play.sh | tee "$logs/play-output.txt"
  grep -Eq '^Race 1: .*: (victory|defeat) in ' "$logs/play-output.txt" || { echo "no race result"; return 1; }
  if [ -e "$root/root/.local/share/snacksprint" ]; then
    echo "the headless race wrote into the player's data folder"
    return 1
  fi
}

serve_first_page() {
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  setsid bash -c "$(declare -f inside); root='$root'; inside root scripts/web.sh serve $port" &
  serve_pid=$!
  local deadline=$((SECONDS + 5400))
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$serve_pid" 2>/dev/null; then
      echo "scripts/web.sh serve stopped before serving"
      serve_pid=
      return 1
    fi
    if python3 - "$port" <<'EOF' 2>/dev/null; then
import sys, urllib.request
page = urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/", timeout=5).read().decode()
print(f"first page: {len(page)} bytes")
sys.exit(0 if "<canvas" in page else 1)
EOF
      kill -- "-$serve_pid" 2>/dev/null
      wait "$serve_pid" 2>/dev/null
      serve_pid=
      return 0
    fi
    sleep 5
  done
  echo "no page served within 90 minutes"
  return 1
}

step make-root make_root
if [ "$failed" -eq 0 ]; then
  step play-without-sudo play_without_sudo
  step play-headless play_headless
  step web-serve serve_first_page
  step test inside root scripts/test.sh
fi

echo
echo "On a fresh $release root from $address:"
printf '  %s\n' "${results[@]}"
exit "$failed"
