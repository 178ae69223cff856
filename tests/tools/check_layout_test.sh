#!/usr/bin/env bash
# The layout checker catches each kind of breach in a small planted tree and passes a clean one.
set -uo pipefail
checker="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/src/platform/scene" "$tmp/src/platform/os/sdl" "$tmp/src/flow" "$tmp/src/app" "$tmp/assets"
echo '#include "platform/log/Log.h"' > "$tmp/src/platform/scene/Ok.cpp"
echo '#include <SDL.h>' > "$tmp/src/platform/os/sdl/Window.cpp"
echo '#include "platform/scene/Ok.h"' > "$tmp/src/flow/Ok.cpp"
echo '#include "flow/Ok.h"' > "$tmp/src/app/Ok.cpp"
out=$(CHECK_LAYOUT_NO_GIT=1 "$checker" "$tmp") || fail "a clean tree was refused: $out"

echo '#include "flow/GameManager.h"' >> "$tmp/src/platform/scene/Ok.cpp"
echo '  #  include "app/App.h"' >> "$tmp/src/flow/Ok.cpp"
touch "$tmp/assets/Coin.png" "$tmp/assets/coin.png"
printf '#pragma once\n#include <SDL_mixer.h>\n' > "$tmp/src/platform/os/Display.h"
out=$(CHECK_LAYOUT_NO_GIT=1 "$checker" "$tmp"); rc=$?
[ $rc -eq 1 ] || fail "exit code $rc for a tree with breaches: $out"
grep -q 'engine layer includes game or app code: src/platform/scene/Ok.cpp:2' <<<"$out" || fail "platform -> flow not seen: $out"
grep -q 'a game folder includes app/: src/flow/Ok.cpp:2' <<<"$out" || fail "flow -> app not seen: $out"
grep -q 'differ only by case: .*assets/Coin.png' <<<"$out" || fail "case twins not seen: $out"
grep -q "shared code includes a backend's library: src/platform/os/Display.h:2" <<<"$out" || fail "SDL in a shared header not seen: $out"
[ "$(grep -c '^check-layout:' <<<"$out")" -eq 4 ] || fail "expected four breaches: $out"
echo "ok"
