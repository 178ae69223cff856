#!/usr/bin/env bash
# Holds the house rules that the compiler cannot see (docs/architecture.md):
#   1. src/platform/ includes no game folder and not src/app/;
#   2. the game folders (flow, puzzle, props, promotion, pages) do not include src/app/;
#   3. no two files differ only by the case of their names (a case-insensitive checkout, the
#      default on two of the three desktop systems, would keep only one of them);
#   4. only a backend folder (sdl/, curl/, posix/, web/, null/) includes the machine's libraries
#      (SDL and its libraries, libcurl, emscripten), so the shared code builds on every target.
# Usage: check-layout.sh [SOURCE_ROOT]   exit 0 when every rule holds, 1 with one line a breach.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || { echo "check-layout: no folder '$root'"; exit 2; }
status=0
game='flow|puzzle|props|promotion|pages'

breach() { echo "check-layout: $*"; status=1; }

# An include line is  #include "folder/..."  (angle brackets are for libraries).
includes() { # folder pattern
  [ -d "$1" ] || return 0
  grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "$1" --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' || true
}

while IFS= read -r hit; do
  [ -n "$hit" ] && breach "the engine layer includes game or app code: $hit"
done < <(includes src/platform "$game|app")

for g in flow puzzle props promotion pages; do
  while IFS= read -r hit; do
    [ -n "$hit" ] && breach "a game folder includes app/: $hit"
  done < <(includes "src/$g" app)
done

backends='/(sdl|curl|posix|web|null)/'
if [ -d src ]; then
  while IFS= read -r hit; do
    [ -n "$hit" ] && ! grep -qE "^src/[^:]*${backends}" <<<"$hit" && breach "shared code includes a backend's library: $hit"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|curl/|emscripten)' src \
             --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' || true)
fi

# Tracked files when this is a git checkout, every file otherwise (a source archive).
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ -z "${CHECK_LAYOUT_NO_GIT:-}" ]; then
  # Unique names: during a merge the index lists a conflicted file once per stage.
  files=$(git -C "$root" ls-files --cached --others --exclude-standard | sort -u)
else
  files=$(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
while IFS= read -r dup; do
  [ -n "$dup" ] && breach "file names that differ only by case: $(printf '%s\n' "$files" | grep -ixF "$dup" | tr '\n' ' ')"
done < <(printf '%s\n' "$files" | sort -f | uniq -di)

[ $status -eq 0 ] && echo "check-layout: the include rules and file names hold"
exit $status
