#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and play.
# Does nothing when they are all present already. As root it runs apt-get, otherwise sudo;
# where there is no sudo it names the missing packages and the command that installs them
# (su -c '...') and exits 2.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/debian.sh"

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libgles-dev libegl-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri
  libbullet-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  e2fsprogs util-linux
)
ensure_packages install-deps.sh "${packages[@]}"
