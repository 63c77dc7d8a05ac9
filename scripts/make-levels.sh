#!/usr/bin/env bash
# Makes the generated levels that ship in content/levels/, with the level tool, each from its
# seed and difficulty: the tool plays every candidate with the bots and keeps the first fair
# one (docs/levels.md). Running it again makes the same files. SNACK_JOBS at a time.
#   scripts/make-levels.sh            (needs a release build: cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/release/tools/snacksprint-levels
[ -x "$tool" ] || { echo "make-levels.sh: no $tool: build it first (cmake --build --preset release)" >&2; exit 1; }
jobs="${SNACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# file prefix, first seed, difficulty, theme, "first" for the levels played first in order
levels=(
  "03 301 0.12 meadow first"     "04 401 0.16 sunset-beach first" "05 501 0.2 sweets first"
  "06 601 0.24 night-sea first"  "07 701 0.28 meadow first"       "08 801 0.32 sunset-beach first"
)
themes=(meadow sunset-beach sweets night-sea)
for k in $(seq 0 33); do
  # Shuffled levels from 0.3 to 0.95, the themes in turn.
  d=$(awk -v k="$k" 'BEGIN { printf "%.2f", 0.3 + 0.65 * k / 33 }')
  levels+=("$((20 + k)) $((2000 + 100 * k)) $d ${themes[$((k % 4))]} -")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_one() {
  local prefix=$1 seed=$2 difficulty=$3 theme=$4 first=$5 flags=()
  [ "$first" = first ] && flags+=(--first)
  if "$tool" generate --seed "$seed" --difficulty "$difficulty" --theme "$theme" "${flags[@]}" \
      --out "$work/$prefix.json" 2>"$work/$prefix.log"; then
    echo "$prefix: $(tail -1 "$work/$prefix.log")"
  else
    echo "$prefix: no fair level from seed $seed: $(tail -1 "$work/$prefix.log")"
  fi
}
export -f make_one
export tool work
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -L 1 bash -c 'make_one $0 $1 $2 $3 $4'

# Name each file after its level, as the hand-made ones are.
for f in "$work"/*.json; do
  prefix=$(basename "$f" .json)
  name=$(sed -n 's/^  "name": "\(.*\)",$/\1/p' "$f")
  kebab=$(echo "$name" | sed 's/\([a-z]\)\([A-Z]\)/\1-\2/g' | tr 'A-Z' 'a-z')
  rm -f content/levels/"$prefix"-*.json
  cp "$f" "content/levels/$prefix-$kebab.json"
done
ls content/levels | wc -l | xargs echo "Levels now:"
