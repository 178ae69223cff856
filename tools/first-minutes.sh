#!/usr/bin/env bash
# Plays a player's first minutes headless and makes the contact sheet docs/screens/first-minutes.png:
# splash, menu, level grid, level 1's intro and hint, a wrong tool, the win, the level-complete
# page, the settings after a restart with sound off, the grid after a win, the victory page after
# level 37, and the failed page of each other cause. Needs a build (BUILD, default build/) and
# ImageMagick's montage (apt-get install imagemagick).
#   tools/first-minutes.sh [OUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/${BUILD:-build}/src/app/frostpin"
out=${1:-$root/docs/screens/first-minutes.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$work"
play() { "$exe" --headless --fast --seed 3 "$@" >/dev/null 2>&1 || { echo "run failed: $*" >&2; exit 1; }; }

play --data-dir splash --do "wait 1; shot 01.png"
# From the menu (no advert layer, so no test adverts between the pages).
play --data-dir p --scene Menu --do "wait 1.2; shot 02.png; press Canvas/MainMenu/Levels; wait 1.5; shot 03.png; \
press Canvas/LevelSelection/Grid/Level1; wait 0.9; shot 04.png; wait 6; shot 05.png; \
press WorldLevels/Level01/UI/Bubble1/Options/Hammer; wait 3.2; shot 06.png; press Canvas/LevelFailed/Retry; wait 10; \
press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 1.3; shot 07.png; wait 6.8; shot 08.png; wait 3.5; \
press Canvas/LevelComplete/Next; wait 2; press Canvas/Hud/Settings; wait 0.6; press Canvas/Settings/SoundSwitch; \
wait 0.5; press Canvas/Settings/Home; wait 1.2; press Canvas/MainMenu/Levels; wait 1.5; shot 10.png"
# The next start, sound still off: the labels say so.
play --data-dir p --level 2 --do "wait 2; press Canvas/Hud/Settings; wait 0.6; shot 09.png"
play --data-dir v --level 37 --do "$(sed -n 's/^win: //p' "$root/tests/levels/level37.txt"); wait 4; press Canvas/LevelComplete/Next; wait 1.5; shot 11.png"
play --data-dir f1 --level 4 --do "wait 3; press WorldLevels/Level04/PinHolder/Pin; wait 4.5; shot 12.png"
play --data-dir f2 --level 25 --do "wait 3; press WorldLevels/Level25/LavaPin/Pin; wait 4.5; shot 13.png"
play --data-dir f3 --level 7 --do "wait 5; press WorldLevels/Level07/TrapPin/Pin; wait 3; shot 14.png"
play --data-dir f4 --level 3 --do "wait 5; press WorldLevels/Level03/Gate1/Pin; wait 0.5; press WorldLevels/Level03/BoulderPin/Pin; wait 6; shot 15.png"

# Motion at rest: two frames 0.5 s apart, what changed in red (compare prints the pixel count).
rest() {  # rest NAME AT ARGS...: the scene at rest, AT seconds in and 0.5 s later
  local name=$1 at=$2
  shift 2
  play --data-dir "r$name" "$@" --do "wait $at; shot $name-a.png; wait 0.5; shot $name-b.png"
  local n
  n=$(compare -metric AE "$name-a.png" "$name-b.png" -highlight-color red "$name.png" 2>&1 || true)
  echo "$name at rest: $n pixels changed in 0.5 s"
}
rest 16 3
rest 17 3 --scene Menu
rest 18 6.42 --level 5  # the first frame catches the spider mid-twitch

montage -font DejaVu-Sans-Bold -pointsize 26 -background '#22304A' -fill white \
  -label '1 splash' 01.png -label '2 menu' 02.png -label '3 grid: your level' 03.png \
  -label '4 level 1: intro' 04.png -label '5 the hint' 05.png -label '6 wrong tool' 06.png \
  -label '7 the win' 07.png -label '8 level complete' 08.png -label '9 settings, sound off' 09.png \
  -label '10 grid: stars, next' 10.png -label '11 after level 37' 11.png -label '12 frozen by ice' 12.png \
  -label '13 burnt by lava' 13.png -label '14 hit by a boulder' 14.png -label '15 spider woke up' 15.png \
  -label '16 splash: moved' 16.png -label '17 menu: moved' 17.png -label '18 level: moved' 18.png \
  -tile 6x3 -geometry 320x569+6+6 "$out"
echo "wrote $out"
