#!/usr/bin/env bash
# A player's first minutes in a window (540x960 under Xvfb, Mesa's llvmpipe), from a fresh store:
# the first-run answers, the menu, the level grid, level 1 won, its level-complete page, Next.
# Prints the run's slow frames, its holds and its longest frame (the log's own lines).
# Needs a build (BUILD, default build/) and Xvfb (apt-get install xvfb xauth).
#   tools/window-run.sh [LOG]      (the whole log goes to LOG, default a temporary file)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/${BUILD:-build}/src/app/frostpin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=${1:-$work/run.log}
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Waits are real seconds: each leaves room for the page or load before the next press.
script="wait 0.5; press AdConsentPage/PopUp/Decline; wait 0.2; press WelcomeGiftPage/PopUp/ClaimBtn; wait 10; \
press Canvas/MainMenu/Levels; wait 2; press Canvas/LevelSelection/Grid/Level1; wait 6; \
press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 12; press Canvas/LevelComplete/Next; wait 5"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 540x960x24" "$exe" --offline --seed 1 --data-dir "$work/store" --do "$script" \
  >/dev/null 2>"$log" || { echo "run failed (log: $log)" >&2; tail -3 "$log" >&2; exit 1; }
grep -E "slow frame|frames held|longest frame|scene '.*' loaded" "$log" | sed 's/^\[.\] //' | uniq
n=$(grep -c "slow frame" "$log" || true)
echo "$n slow frames"
