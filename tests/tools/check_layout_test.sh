#!/usr/bin/env bash
# The layout checker on a copy of the real source tree and docs/architecture.md: the copy passes,
# and each planted breach fails alone with its own line (file and line for an include).
# Usage: check_layout_test.sh CHECKER SOURCE_ROOT
set -uo pipefail
checker="$1"; source_root="$2"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fresh_tree() {
  rm -rf "$tmp/t"; mkdir -p "$tmp/t/docs" "$tmp/t/assets"
  cp -r "$source_root/src" "$tmp/t/src"
  cp "$source_root/docs/architecture.md" "$tmp/t/docs/"
}
row() { # folder new-may-include: rewrites that folder's row of the include table
  sed -i -E "s#^\| \`src/$1/\` \| [^|]*\|#| \`src/$1/\` | $2 |#" "$tmp/t/docs/architecture.md"
}
page_row() { # page folder: moves that page's row of the page table to another folder
  sed -i -E "s#^\| \`$1\` \| \`[a-z]+/\`#| \`$1\` | \`$2/\`#" "$tmp/t/docs/architecture.md"
}

# name | what is planted (run in the tree) | exit code | the line expected ('' for none)
cases=(
  "clean copy||0|the include table, the page table and the file names hold"
  "props includes promotion|printf '#include \"props/CameraShake.h\"\n#include \"promotion/AdManager.h\"\n' > src/props/Planted.cpp|1|src/props/Planted.cpp:2 includes \"promotion/AdManager.h\", which the include table of docs/architecture.md does not allow props/ to include"
  "a pin includes the level controller|echo '#include \"flow/GameManager.h\"' > src/puzzle/Planted.cpp|1|src/puzzle/Planted.cpp:1 includes \"flow/GameManager.h\", which the include table of docs/architecture.md does not allow puzzle/ to include"
  "the engine includes game code|echo '#include \"core/GameData.h\"' > src/platform/scene/Planted.cpp|1|src/platform/scene/Planted.cpp:1 includes \"core/GameData.h\""
  "a spaced include of app/|printf '#include \"flow/Loading.h\"\n  #  include \"app/App.h\"\n' > src/flow/Planted.cpp|1|src/flow/Planted.cpp:2 includes \"app/App.h\""
  "one header allowed by name|echo '#include \"promotion/AdManager.h\"' > src/props/Planted.cpp; row props '\`platform/\`, \`core/\`, \`promotion/AdManager.h\`'|0|hold"
  "another header of that folder|echo '#include \"promotion/AdmobAds.h\"' > src/props/Planted.cpp; row props '\`platform/\`, \`core/\`, \`promotion/AdManager.h\`'|1|src/props/Planted.cpp:1 includes \"promotion/AdmobAds.h\""
  "a folder without a row|mkdir src/extra; echo '#include \"core/GameData.h\"' > src/extra/Planted.cpp|1|src/extra/ has no row in the include table"
  "a table with a circle|row core '\`platform/\`, \`flow/\`'|1|lets folders include each other in a circle: core -> flow -> core"
  "a long circle|row props '\`platform/\`, \`core/\`, \`flow/\`'|1|in a circle: props -> flow -> puzzle -> props"
  "a page the table does not name|touch src/pages/NewsPage.h|1|src/pages/NewsPage.h is a page that the page table of docs/architecture.md does not name"
  "a page in another folder than its row|page_row LevelComplete pages|1|puts LevelComplete in pages/, but there is no src/pages/LevelComplete.h"
  "case twins|touch assets/Coin.png assets/coin.png|1|differ only by case: .*assets/Coin.png"
  "SDL in a shared header|printf '#pragma once\\n#include <SDL_mixer.h>\\n' > src/platform/os/Planted.h|1|shared code includes a backend's library: src/platform/os/Planted.h:2"
  "SDL in a backend folder|mkdir -p src/platform/os/sdl; echo '#include <SDL.h>' > src/platform/os/sdl/Planted.cpp|0|hold"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name plant want_rc want_line <<<"$c"
  fresh_tree
  (cd "$tmp/t" && eval "$plant") || fail "$name: could not plant"
  out=$(CHECK_LAYOUT_NO_GIT=1 "$checker" "$tmp/t"); rc=$?
  [ "$rc" -eq "$want_rc" ] || fail "$name: exit code $rc, expected $want_rc: $out"
  grep -q -- "$want_line" <<<"$out" || fail "$name: no line '$want_line' in: $out"
  [ "$(grep -c '^check-layout:' <<<"$out")" -eq 1 ] || fail "$name: expected one line: $out"
done

# The graph counts each cross-folder include of the tree once.
fresh_tree
printf '#include "core/GameData.h"\n#include "core/PrefKeys.h"\n' > "$tmp/t/src/props/Planted.cpp"
before=$("$checker" --graph "$source_root" | awk '$1 == "props" && $3 == "core" {print $4}')
after=$("$checker" --graph "$tmp/t" | awk '$1 == "props" && $3 == "core" {print $4}')
[ "$after" -eq $((before + 2)) ] || fail "graph: props -> core counted $after, expected $((before + 2))"
echo "ok"
