#!/usr/bin/env bash
# Draws the sample configuration's pictures (art/make_art.py) and renders them to the PNGs the
# game downloads, through SDL2_image's own SVG renderer (a small program built on the fly).
set -euo pipefail
cd "$(dirname "$0")"
python3 art/make_art.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/svg2png.cpp" <<'CPP'
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s || IMG_SavePNG(s, argv[i + 1]) != 0) { std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError()); return 1; }
    std::printf("%s -> %s (%dx%d)\n", argv[i], argv[i + 1], s->w, s->h);
    SDL_FreeSurface(s);
  }
  return 0;
}
CPP
g++ -O1 -o "$work/svg2png" "$work/svg2png.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image)
"$work/svg2png" art/menuad.svg menuad.png art/mg_snowdash.svg mg_snowdash.png art/mg_lavapop.svg mg_lavapop.png \
  art/mg_gemcart.svg mg_gemcart.png
