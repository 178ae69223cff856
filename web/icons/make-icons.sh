#!/usr/bin/env bash
# Renders icon.svg to the web app's icons (ImageMagick); the PNGs are kept in the repository, so
# the build needs neither. The maskable one keeps the picture inside the middle 80 %.
set -euo pipefail
cd "$(dirname "$0")"
convert -background none -density 192 icon.svg -resize 192x192 icon-192.png
convert -background none -density 384 icon.svg -resize 512x512 icon-512.png
convert -background '#0c1a33' -density 384 icon.svg -resize 410x410 -gravity center -extent 512x512 icon-maskable-512.png
