#!/usr/bin/env bash
# The shop's screenshots in docs/screens/: the shop with a skin bought and one refused
# (shop.png), and one skin worn everywhere (shop-skins.png: the menu, level 1, the level-complete
# page and the failed page frozen by ice on level 4 and burnt on level 12).
# Needs ImageMagick's montage. Uses build/src/app/frostpin (FROSTPIN to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${FROSTPIN:-build/src/app/frostpin}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run() { "$exe" --headless --fast --offline --data-dir "$tmp/data" "$@" >/dev/null 2>&1; }
script() { sed -n "s/^$2: //p" "$(printf 'tests/levels/level%02d.txt' "$1")"; }

# The first run: the advert question and the welcome gift (500 coins), then 1,000 more stored.
run --do "wait 0.5; press AdConsentPage/PopUp/Decline; wait 0.2; press WelcomeGiftPage/PopUp/ClaimBtn; wait 1"
sqlite3 "$tmp/data/prefs.db" "update prefs set value = 1500 where key = 'totalMoney'"
run --do "wait 10; press Canvas/MainMenu/Shop; wait 1; press Canvas/Shop/PopUp/Cards/Card5/Button; wait 0.6;
          press Canvas/Shop/PopUp/Cards/Card9/Button; wait 0.6; shot docs/screens/shop.png; back; wait 0.6; shot $tmp/menu.png"
run --level 1 --seed 1 --do "wait 2; shot $tmp/level.png"
run --level 4 --seed 1 --do "$(script 4 win); wait 3; shot $tmp/complete.png"
run --level 4 --seed 1 --do "$(script 4 loss); wait 2; shot $tmp/frozen.png"
run --level 12 --seed 1 --do "$(script 12 loss); wait 2; shot $tmp/burnt.png"
montage -label menu "$tmp/menu.png" -label "level 1" "$tmp/level.png" -label "level complete" "$tmp/complete.png" \
  -label "frozen" "$tmp/frozen.png" -label "burnt" "$tmp/burnt.png" \
  -tile 5x -geometry 432x768+6+6 -pointsize 22 -background '#22304A' -fill white docs/screens/shop-skins.png
echo docs/screens/shop.png docs/screens/shop-skins.png
