#!/usr/bin/env bash
# Lays out the web build's site in OUT: the page, its manifest, icons and service worker beside
# the emscripten output (frostpin.js, .wasm, .data), and the sample configuration as config/.
# The service worker's cache is named after a hash of the site's files, so a new build replaces
# the offline copy of the old one.
# Usage: scripts/web-site.sh CMAKE_BUILD_DIR OUT
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1" out="$2"
mkdir -p "$out/icons" "$out/config"
cp "$build/src/app/frostpin.js" "$build/src/app/frostpin.wasm" "$build/src/app/frostpin.data" "$out/"
cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$out/"
cp "$root/web/icons/"*.png "$out/icons/"
rm -rf "$out/config"; mkdir -p "$out/config"
find "$root/assets/config-sample" -maxdepth 1 -type f \( -name '*.xml' -o -name '*.png' \) -exec cp {} "$out/config/" \;
cd "$out"
files=$(find . -path ./.cmake -prune -o -type f ! -name sw.js ! -path './config/*' -print | sed 's|^\./||' | sort)
version=$(printf '%s\n' $files | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do [ "$f" = index.html ] || printf ', "%s"' "$f"; done)
sed -e "s|@FP_VERSION@|$version|" -e "s|@FP_FILES@|$list|" "$root/web/sw.js" > sw.js
echo "web: site in $out (offline copy $version)"
