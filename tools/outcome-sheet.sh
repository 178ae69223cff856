#!/usr/bin/env bash
# A strip of what a player sees at the decisive moment, four shots a row, levels 1 and 6 played
# headless: the won cart rolling out of the frame, the spider crawling to the character before it
# freezes, the wrong hammer bouncing off the rock, the wrong shovel scraping at it.
#   tools/outcome-sheet.sh [OUT.png]      (docs/screens/outcomes.png by default)
# Needs ImageMagick. Uses build/src/app/frostpin (FROSTPIN to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens/outcomes.png}
exe=${FROSTPIN:-build/src/app/frostpin}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cart="press WorldLevels/Level01/UI/Bubble1/Options"
rows=(
  "1|wait 4; $cart/Dynamite; wait 1.1; shot 1; wait 0.5; shot 2; wait 0.5; shot 3; wait 0.5; shot 4"
  "6|wait 5; press WorldLevels/Level06/Gate/Pin; wait 1.1; shot 1; wait 0.3; shot 2; wait 0.3; shot 3; wait 0.5; shot 4"
  "1|wait 4; $cart/Hammer; wait 0.65; shot 1; wait 0.13; shot 2; wait 0.42; shot 3; wait 0.9; shot 4"
  "1|wait 4; $cart/Shovel; wait 0.45; shot 1; wait 0.2; shot 2; wait 0.2; shot 3; wait 1.1; shot 4"
)
shots=()
for r in "${!rows[@]}"; do
  level=${rows[$r]%%|*}
  script=$(sed -E "s#shot ([0-9])#shot $tmp/$r-\1.png#g" <<<"${rows[$r]#*|}")
  "$exe" --headless --fast --seed 1 --data-dir "$tmp/d$r" --level "$level" --do "$script" >/dev/null 2>&1
  for i in 1 2 3 4; do
    convert "$tmp/$r-$i.png" -crop 1080x760+0+700 -resize 25% "$tmp/$r-$i-c.png"
    shots+=("$tmp/$r-$i-c.png")
  done
done
montage "${shots[@]}" -tile 4x -geometry +3+3 -background '#22304A' "$out"
echo "$out"
