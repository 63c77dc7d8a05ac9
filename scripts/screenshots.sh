#!/usr/bin/env bash
# Makes the README's pictures with the game's own --screenshots, at a phone shape (540 x 960)
# and a tablet shape (768 x 1024): the menu, the settings open, the shop of looks, a race, and
# the finish of a race won and of one lost. The first seeds that give a victory and a defeat are used.
# Needs a release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/snacksprint
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# SNACK_SHOTS=themes takes only the themes' pictures at the end, SNACK_SHOTS=looks only the
# looks' (the last step).
shapes="phone:540:960 tablet:768:1024"
# Every look of content/looks.json on the player's racer side by side: from the front, from
# behind and at its heaviest (tools/looks/LookSheet.cpp).
looks() { build/release/tools/look_sheet "$out/looks"; }
if [ "${SNACK_SHOTS:-}" = looks ]; then
  looks
  exit 0
fi
[ "${SNACK_SHOTS:-}" = themes ] && shapes=""
for shape in $shapes; do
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
      cp "$work/run/shots/menu.png" "$work/run/shots/settings.png" "$work/run/shots/race.png" \
        "$work/run/shots/shop.png" "$out/$name/"
    fi
    # Moments of the races that follow (a flight with its landing in view, a splash, the claim,
    # the player behind a racer), from the first of the two runs that shows each.
    for moment in flight splash claim silhouette platform; do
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

# One level of each theme, a race under way on a phone, from a save at that level's number:
# the first levels' order gives a meadow at 1, a beach at sunset at 2, sweets at 5 and the night
# sea at 6.
mkdir -p "$out/themes"
for pick in meadow:0 sunset-beach:1 sweets:4 night-sea:5; do
  IFS=: read -r theme level <<<"$pick"
  rm -rf "$work/run"
  mkdir -p "$work/run/data"
  printf '{"currentLevel":%d,"nbCoins":0,"soundActive":true,"vibrationActive":true}' "$level" | base64 -w0 \
    >"$work/run/data/data"
  "$exe" --headless --races 1 --quiet --seed 1 --data-dir "$work/run/data" --screenshot "$out/themes/$theme.png" \
    --width 540 --height 960 >/dev/null
  echo "themes: $theme (level $((level + 1)))"
done

# The menu and a finish in two more languages, on the phone (not with SNACK_SHOTS=themes).
languages="fr de"
[ "${SNACK_SHOTS:-}" = themes ] && languages=""
mkdir -p "$out/languages"
for language in $languages; do
  rm -rf "$work/run"
  "$exe" --headless --races 1 --quiet --seed 1 --language "$language" --data-dir "$work/run/data" \
    --screenshots "$work/run/shots" --width 540 --height 960 >/dev/null
  cp "$work/run/shots/menu.png" "$out/languages/$language-menu.png"
  cp "$work/run/shots/finish.png" "$out/languages/$language-finish.png"
  echo "languages: $language"
done

# A moving platform out over the sea, on a phone: races on three of the levels that have one.
rm -rf "$work/run" "$work/content"
mkdir -p "$work/content"
cp -r content/*.json content/*.txt content/ui content/strings "$work/content/"
mkdir -p "$work/content/levels"
cp content/levels/23-*.json content/levels/27-*.json content/levels/28-*.json "$work/content/levels/"
"$exe" --headless --races 3 --quiet --seed 1 --data-dir "$work/run/data" --content-dir "$work/content" \
  --screenshots "$work/run/shots" --width 540 --height 960 >/dev/null
if [ -f "$work/run/shots/platform.png" ]; then
  cp "$work/run/shots/platform.png" "$out/phone/"
  echo "phone: platform"
else
  echo "screenshots: no platform.png in three races on levels with one" >&2
fi
looks
