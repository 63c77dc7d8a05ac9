#!/usr/bin/env bash
# The game in the browser: WebAssembly and WebGL 2, built with Debian's emscripten.
#   scripts/web.sh                    installs what is needed and builds build/web/
#   scripts/web.sh install            installs the Debian packages only
#   scripts/web.sh build              builds build/web/ (the libraries once, under build/web-deps/)
#   scripts/web.sh serve [PORT] [--lan]  builds, then serves build/web/ on 127.0.0.1:PORT
#                                     (8080), or on every interface with --lan
#   scripts/web.sh test               builds, then plays it in headless Chromium (tests/web/)
#   scripts/web.sh libraries          builds only the C libraries for the browser
# Each of them first installs the Debian packages it needs (see scripts/install-deps.sh for
# what happens without root). SNACK_JOBS sets the build parallelism.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/debian.sh
root="$PWD"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${SNACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Debian's emscripten finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# What building needs besides the desktop game's packages: Debian's emscripten (which runs on
# python3), xz to unpack the libraries' sources, the archive's keys to check them, brotli for
# the compressed copies; and the
# browser that the test plays the page in.
build_packages=(emscripten python3 xz-utils debian-archive-keyring brotli)
install_packages() {
  scripts/install-deps.sh
  ensure_packages web.sh "${build_packages[@]}" "$@"
}

# Stops with the command that installs a tool, rather than with a library that "does not build".
require_tools() {
  local tool
  for tool in emcmake cmake ninja python3 xz; do
    command -v "$tool" >/dev/null && continue
    echo "web.sh: $tool is not installed: scripts/web.sh install installs what the web build needs" >&2
    exit 2
  done
}

# Debian's source packages of the C libraries the game links, fetched through a list folder
# of our own so the system's apt configuration is left as it is, from the archive that the
# machine's own apt sources name. The release is bookworm's: the folders below are its versions.
fetch_sources() {
  [ -f "$deps/src/.fetched" ] && return 0
  local apt="$deps/apt" address
  address=$(archive_address bookworm)
  if [ -z "$address" ]; then
    echo "web.sh: no source for bookworm in /etc/apt/sources.list.d/*.sources or /etc/apt/sources.list," >&2
    echo "web.sh: so no archive to fetch the libraries' sources from" >&2
    exit 1
  fi
  mkdir -p "$apt/parts" "$apt/lists/partial" "$deps/src"
  printf '%s\n' "Types: deb-src" "URIs: $address" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$apt/parts/debian-src.sources"
  local opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/parts" -o "Dir::State::Lists=$apt/lists")
  # As root apt would hand the download to its own user, who may not write in build/.
  [ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  (cd "$deps/src" && apt-get "${opts[@]}" source --download-only -qq libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet)
  local f
  for f in "$deps"/src/*.orig.tar.*; do
    case "$f" in *ft2demos* | *ft2docs* | *.asc) continue ;; esac
    tar -xf "$f" -C "$deps/src"
  done
  touch "$deps/src/.fetched"
}

# One library: configured with emcmake, built and installed into the prefix, once.
build_library() {
  local name="$1" source="$2"
  shift 2
  [ -f "$deps/b/$name.done" ] && return 0
  echo "Building $name for the browser"
  mkdir -p "$deps/b"
  emcmake cmake -S "$deps/src/$source" -B "$deps/b/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/b/$name.log" 2>&1 &&
    cmake --build "$deps/b/$name" -j "$jobs" >>"$deps/b/$name.log" 2>&1 &&
    cmake --install "$deps/b/$name" >>"$deps/b/$name.log" 2>&1 ||
    { tail -n 30 "$deps/b/$name.log"; echo "web.sh: $name does not build (log: $deps/b/$name.log)" >&2; exit 1; }
  touch "$deps/b/$name.done"
}

build_libraries() {
  require_tools
  fetch_sources
  build_library sdl2 SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_library freetype freetype-2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library sdl2-ttf SDL2_ttf-2.20.1 -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # Only the mixer's channels are used: the game's sounds are made in memory.
  build_library sdl2-mixer SDL2_mixer-2.6.2 -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  build_library bullet bullet3-3.24 -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
}

# The page's icons: the player's racer's face on a disc, drawn by the game's renderer
# without a window (made again whenever the drawing tool has been rebuilt).
make_icons() {
  local tool="$root/build/release/tools/racer_icon" icons="$root/build/web/icons"
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target racer_icon >/dev/null
  [ -f "$icons/icon-maskable-512.png" ] && [ "$icons/icon-maskable-512.png" -nt "$tool" ] && return 0
  rm -rf "$icons"
  "$tool" "$icons" >/dev/null
  rm -f "$root/build/web/sw.js"  # so the page is put together again, with the new icons
}

build_game() {
  build_libraries
  make_icons
  local started=$SECONDS
  emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNACK_BENCH=OFF \
    -DSNACK_WEB_PREFIX="$prefix" -DSNACK_WEB_OUT="$root/build/web" >"$deps/game-configure.log" 2>&1 ||
    { cat "$deps/game-configure.log"; exit 1; }
  cmake --build "$root/build/web-cmake" -j "$jobs"
  echo "Web build in build/web/ ($((SECONDS - started)) s for the game)"
}

serve() {
  local port=8080 host=127.0.0.1
  for a in "$@"; do
    case "$a" in
      --lan) host=0.0.0.0 ;;
      *[!0-9]* | '') echo "usage: scripts/web.sh serve [PORT] [--lan]" >&2; exit 2 ;;
      *) port="$a" ;;
    esac
  done
  install_packages
  build_game
  echo "Serving build/web/ on http://$host:$port/"
  [ "$host" = 0.0.0.0 ] && echo "On a phone in the same network: http://$(hostname -I | awk '{print $1}'):$port/"
  exec python3 tools/web/serve.py --dir build/web --host "$host" --port "$port"
}

case "${1:-all}" in
  install) install_packages chromium ;;
  build) install_packages; build_game ;;
  libraries) install_packages; build_libraries ;;
  all) install_packages chromium; build_game ;;
  serve) shift; serve "$@" ;;
  test) install_packages chromium; build_game; exec python3 tests/web/web_test.py ;;
  *) echo "usage: scripts/web.sh [install|build|serve [PORT] [--lan]|test]" >&2; exit 2 ;;
esac
