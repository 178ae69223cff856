#!/usr/bin/env bash
# A contact sheet of levels at their start, in the middle and at their win: each level played
# headless by the win script that tests/levels/levelNN.txt keeps. The middle is 1 s after the
# script's first action; the win has its last wait cut short so that the shot shows the level
# decided, before the level-complete page covers it.
#   tools/level-sheet.sh OUT.png N[:SECONDS] ...     (SECONDS: the last wait, 3 by default)
# Needs ImageMagick's montage. Uses build/src/app/frostpin (FROSTPIN to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1; shift
exe=${FROSTPIN:-build/src/app/frostpin}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
shots=()
for spec in "$@"; do
  n=${spec%%:*}; last=3; [[ $spec == *:* ]] && last=${spec#*:}
  file=$(printf "tests/levels/level%02d.txt" "$n")
  seed=$(sed -n 's/^seed: //p' "$file"); win=$(sed -n 's/^win: //p' "$file")
  mid=$(sed -E 's/^((wait [0-9.]+; )*(press|drag|tap)[^;]*).*/\1; wait 1/' <<<"$win")
  win=$(sed -E "s/; wait [0-9.]+$/; wait $last/" <<<"$win")
  "$exe" --headless --fast --seed "$seed" --data-dir "$tmp/d$n" --level "$n" --do "wait 2; shot $tmp/$n-a.png" >/dev/null 2>&1 &
  "$exe" --headless --fast --seed "$seed" --data-dir "$tmp/m$n" --level "$n" --do "$mid; shot $tmp/$n-m.png" >/dev/null 2>&1 &
  "$exe" --headless --fast --seed "$seed" --data-dir "$tmp/e$n" --level "$n" --do "$win; shot $tmp/$n-b.png" >/dev/null 2>&1
  wait
  # Small before the montage: a hundred full frames exhaust ImageMagick's pixel cache.
  mogrify -resize 216x384 "$tmp/$n-a.png" "$tmp/$n-m.png" "$tmp/$n-b.png"
  shots+=("-label" "$n start" "$tmp/$n-a.png" "-label" "$n middle" "$tmp/$n-m.png" "-label" "$n won" "$tmp/$n-b.png")
done
montage "${shots[@]}" -tile 9x -geometry 216x384+6+6 -pointsize 18 -background '#22304A' -fill white "$out"
echo "$out"
