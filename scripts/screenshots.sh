#!/usr/bin/env bash
# Makes the README's pictures with the game's own --screenshots, at a phone shape (540 x 960)
# and a tablet shape (768 x 1024): the menu, the settings open, a race, and the finish of a
# race won and of one lost. The first seeds that give a victory and a defeat are used.
# Needs a release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/snacksprint
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for shape in phone:540:960 tablet:768:1024; do
  IFS=: read -r name width height <<<"$shape"
  mkdir -p "$out/$name"
  moments=" "  # the moments copied so far for this shape
  for want in defeat victory; do
    found=
    for seed in $(seq 1 60); do
      rm -rf "$work/run"
      "$exe" --headless --races 1 --quiet --seed "$seed" --data-dir "$work/run/data" \
        --screenshots "$work/run/shots" --width "$width" --height "$height" >"$work/result.txt"
      line=$(head -n 1 "$work/result.txt")
      case "$line" in
        *": $want in "*) found=$seed; break ;;
      esac
    done
    if [ -z "$found" ]; then
      echo "screenshots: no $want in the first 60 seeds at $width x $height" >&2
      exit 1
    fi
    if [ "$want" = defeat ]; then
      cp "$work/run/shots/menu.png" "$work/run/shots/settings.png" "$work/run/shots/race.png" "$out/$name/"
    fi
    # Moments of the races that follow (a flight with its landing in view, a splash, the claim,
    # the player behind a racer), from the first of the two runs that shows each.
    for moment in flight splash claim silhouette; do
      case "$moments" in *" $moment "*) continue ;; esac
      if [ -f "$work/run/shots/$moment.png" ]; then
        cp "$work/run/shots/$moment.png" "$out/$name/"
        moments="$moments$moment "
      fi
    done
    cp "$work/run/shots/finish.png" "$out/$name/finish-$want.png"
    echo "$name: $want with seed $found"
  done
  for moment in flight splash claim silhouette; do
    case "$moments" in *" $moment "*) ;; *) echo "screenshots: $name: no $moment.png in either run" >&2 ;; esac
  done
done

# The menu and a finish in two more languages, on the phone.
mkdir -p "$out/languages"
for language in fr de; do
  rm -rf "$work/run"
  "$exe" --headless --races 1 --quiet --seed 1 --language "$language" --data-dir "$work/run/data" \
    --screenshots "$work/run/shots" --width 540 --height 960 >/dev/null
  cp "$work/run/shots/menu.png" "$out/languages/$language-menu.png"
  cp "$work/run/shots/finish.png" "$out/languages/$language-finish.png"
  echo "languages: $language"
done
