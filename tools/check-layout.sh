#!/usr/bin/env bash
# Holds the house rules that the compiler cannot see, read from docs/architecture.md:
#   1. every  #include "folder/..."  of a folder of src/ is allowed by that folder's row of the
#      include table, and every folder of src/ has a row;
#   2. the table lets no two game folders include each other, directly or round a circle;
#   3. every page named in the page table lives in its folder, and every *Page.h and *PopUp.h of
#      the game folders is named there;
#   4. no two files differ only by the case of their names (a case-insensitive checkout, the
#      default on two of the three desktop systems, would keep only one of them);
#   5. only a backend folder (sdl/, curl/, posix/, web/, null/) includes the machine's libraries
#      (SDL and its libraries, libcurl, emscripten), so the shared code builds on every target.
# Usage: check-layout.sh [SOURCE_ROOT]          exit 0 when every rule holds, 1 with one line a breach
#        check-layout.sh --graph [SOURCE_ROOT]  every cross-folder include of src/, counted by folder
set -uo pipefail
graph=0
if [ "${1:-}" = "--graph" ]; then graph=1; shift; fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || { echo "check-layout: no folder '$root'"; exit 2; }
doc=docs/architecture.md
status=0
breach() { echo "check-layout: $*"; status=1; }

# Every include of a folder of src/ as  "file:line:folder/path"  (angle brackets are for libraries).
folders=$(find src -mindepth 1 -maxdepth 1 -type d -printf '%f\n' 2>/dev/null | sort)
cross_includes() {
  local alt; alt=$(printf '%s\n' $folders | paste -sd'|')
  [ -n "$alt" ] || return 0
  grep -rnoE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($alt)/[^\"]*\"" src \
      --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' 2>/dev/null |
    sed -E 's/^([^:]*):([0-9]+):.*"([^"]*)"$/\1:\2:\3/'
}

if [ $graph -eq 1 ]; then
  cross_includes | awk -F: '{split($1, f, "/"); split($3, t, "/"); if (f[2] != t[1]) print f[2] " -> " t[1]}' |
    sort | uniq -c | awk '{printf "%-10s -> %-10s %4d\n", $2, $4, $1}'
  exit 0
fi

[ -f "$doc" ] || { echo "check-layout: no $doc, which holds the include table"; exit 2; }

# The include table: rows  | `src/<folder>/` | `a/`, `b/X.h` | why |  between its heading and the
# next one. Each allowed entry is a folder (`core/`) or one header (`promotion/AdManager.h`).
declare -A allowed=()
while IFS='|' read -r _ folder may _; do
  folder=$(sed -E 's/^[[:space:]]*`src\/([^/`]+)\/`[[:space:]]*$/\1/' <<<"$folder")
  allowed[$folder]=" $(grep -oE '`[^`]+`' <<<"$may" | tr -d '`' | tr '\n' ' ')"
done < <(awk '/^## The folders and who may include whom/{on=1; next} /^## /{on=0} on' "$doc" |
         grep -E '^\|[[:space:]]*`src/[^/`]+/`[[:space:]]*\|')
[ ${#allowed[@]} -gt 0 ] || { echo "check-layout: $doc has no include table rows"; exit 2; }

for f in $folders; do
  [ -n "${allowed[$f]+x}" ] || breach "src/$f/ has no row in the include table of $doc"
done

may_include() { # from to-path
  local from=$1 path=$2 to=${2%%/*}
  [ "$from" = "$to" ] && return 0
  case "${allowed[$from]:-}" in *" $to/ "*|*" $path "*) return 0 ;; esac
  return 1
}
while IFS=: read -r file line path; do
  [ -n "$file" ] || continue
  from=${file#src/}; from=${from%%/*}
  [ -n "${allowed[$from]+x}" ] || continue  # already refused: no row
  may_include "$from" "$path" ||
    breach "$file:$line includes \"$path\", which the include table of $doc does not allow $from/ to include"
done < <(cross_includes)

# The table itself: no circle between folders (a folder may include itself). Depth-first search
# over the folders each row allows.
declare -A mark=()
circle=""
visit() { # folder path-so-far
  local f=$1 trail=$2 to
  mark[$f]=grey
  for to in ${allowed[$f]:-}; do
    to=${to%%/*}
    [ "$to" = "$f" ] && continue
    [ -n "${allowed[$to]+x}" ] || continue
    if [ "${mark[$to]:-}" = grey ]; then
      local from_to=" -> $trail"
      [ -n "$circle" ] || circle="$to -> ${from_to#*" -> $to -> "} -> $to"
    elif [ -z "${mark[$to]:-}" ]; then
      visit "$to" "$trail -> $to"
    fi
  done
  mark[$f]=black
}
for f in $(printf '%s\n' "${!allowed[@]}" | sort); do
  [ -z "${mark[$f]:-}" ] && visit "$f" "$f"
done
[ -z "$circle" ] || breach "the include table of $doc lets folders include each other in a circle: $circle"

# The page table: | `Name` | `folder/` | opened by |
declare -A pagefolder=()
while IFS='|' read -r _ name folder _; do
  name=$(grep -oE '`[^`]+`' <<<"$name" | tr -d '`'); folder=$(grep -oE '`[^`]+`' <<<"$folder" | tr -d '`/')
  [ -n "$name" ] && [ -n "$folder" ] && pagefolder[$name]=$folder
done < <(awk '/^## Where a page lives/{on=1; next} /^## /{on=0} on' "$doc" | grep -E '^\|[[:space:]]*`')
for name in "${!pagefolder[@]}"; do
  [ -f "src/${pagefolder[$name]}/$name.h" ] ||
    breach "the page table of $doc puts $name in ${pagefolder[$name]}/, but there is no src/${pagefolder[$name]}/$name.h"
done
for h in $(find src -path src/platform -prune -o -path src/app -prune -o -type f \( -name '*Page.h' -o -name '*PopUp.h' \) -print 2>/dev/null | sort); do
  name=$(basename "$h" .h)
  [ -n "${pagefolder[$name]+x}" ] || breach "$h is a page that the page table of $doc does not name"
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

[ $status -eq 0 ] && echo "check-layout: the include table, the page table and the file names hold"
exit $status
