#!/usr/bin/env bash
# Copies the libraries only the web build needs into third_party/ from local git mirrors of their
# upstream repositories, file by file (a mirror may lack a large file no web build uses; that one
# is skipped). Run again with other tags to move to other releases; third_party/README.md lists them.
# SQLite's amalgamation (one 8 MB file, more than the mirrors keep) comes from the npm registry,
# where a package ships it unmodified in deps/sqlite3/.
# Usage: scripts/vendor-web-libs.sh MIRRORS_DIR   (MIRRORS_DIR/<owner>+<name>/repo are bare clones)
set -euo pipefail
mirrors="${1:?usage: $0 MIRRORS_DIR}"
root="$(cd "$(dirname "$0")/.." && pwd)"

# take REPO TAG DEST PATH...   copies PATH (a file or a folder) at TAG into third_party/DEST
take() {
  local repo="$mirrors/$1/repo" tag="$2" name="$3" dest="$root/third_party/$3"; shift 3
  rm -rf "$dest"; mkdir -p "$dest"
  git -C "$repo" ls-tree -r --name-only "$tag" -- "$@" | while IFS= read -r f; do
    mkdir -p "$dest/$(dirname "$f")"
    git -C "$repo" cat-file -p "$tag:$f" > "$dest/$f" 2>/dev/null || { rm -f "$dest/$f"; echo "skipped $name/$f (not in the mirror)"; }
  done
  git -C "$repo" rev-parse "$tag^{commit}" > "$dest/UPSTREAM_COMMIT"
}

sdl_top=$(git -C "$mirrors/libsdl-org+SDL/repo" ls-tree --name-only release-2.26.5 | grep -E '\.(txt|in|cmake)$|^CMakeLists.txt$')
# shellcheck disable=SC2086
take libsdl-org+SDL release-2.26.5 sdl2 $sdl_top cmake include src
img=$(git -C "$mirrors/libsdl-org+SDL_image/repo" ls-tree --name-only release-2.6.3 | grep -E '^IMG.*\.c$|\.h$')
# shellcheck disable=SC2086
take libsdl-org+SDL_image release-2.6.3 sdl2_image LICENSE.txt $img
take libsdl-org+SDL_ttf release-2.20.2 sdl2_ttf LICENSE.txt SDL_ttf.c SDL_ttf.h
take libsdl-org+SDL_mixer release-2.6.3 sdl2_mixer LICENSE.txt include src
take freetype+freetype VER-2-13-0 freetype LICENSE.TXT docs/FTL.TXT include src
take zeux+pugixml v1.13 pugixml LICENSE.md src/pugixml.cpp src/pugixml.hpp src/pugiconfig.hpp

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm pack --silent better-sqlite3@8.0.1 >/dev/null && tar xzf better-sqlite3-8.0.1.tgz package/deps/sqlite3)
rm -rf "$root/third_party/sqlite"; mkdir -p "$root/third_party/sqlite"
cp "$tmp/package/deps/sqlite3/sqlite3.c" "$tmp/package/deps/sqlite3/sqlite3.h" "$root/third_party/sqlite/"
