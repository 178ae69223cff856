#!/usr/bin/env bash
# Makes every sound of the game with sox (synthesised, no recordings) into assets/sounds/.
#   tools/make-sounds.sh            writes the files and prints each one's peak and RMS level
#   tools/make-sounds.sh --check    only prints the levels of the files already there
#
# The mix: effects peak at -4 dBFS with an RMS between about -20 and -10 dBFS, so each one cuts
# through; the music loop peaks at -20 dBFS (RMS about -24), under every effect's RMS but the
# faintest noises, so it never masks a pin or a freeze. `norm` sets each file's peak, whatever the synthesis gave.
set -euo pipefail
cd "$(dirname "$0")/../assets/sounds"

FX_PEAK=-4
MUSIC_PEAK=-20
R=(-r 22050 -c 1 -b 16)

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# make NAME.EXT PEAK SOX-EFFECTS...: synthesise (effect chains split by ":" play one after the
# other), then normalise the whole file to PEAK dBFS.
make() {
  local file=$1 peak=$2
  shift 2
  sox -R -V1 -n -r 22050 -c 1 -e floating-point -b 32 "$TMP/raw.wav" "$@"
  if [[ "$file" == *.ogg ]]; then
    sox -R "$TMP/raw.wav" -r 22050 -c 1 "$file" norm "$peak"
  else
    sox -R "$TMP/raw.wav" "${R[@]}" "$file" norm "$peak"
  fi
}
fx() { local name=$1; shift; make "$name.wav" "$FX_PEAK" "$@"; }

levels() {
  for f in *.wav *.ogg; do
    sox "$f" -n stat 2>&1 | awk -v f="$f" '
      /Length/ {len=$3} /Maximum amplitude/ {peak=$3} /RMS +amplitude/ {rms=$3}
      END {printf "%-16s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", f, len, 20*log(peak)/log(10), 20*log(rms)/log(10)}'
  done
}

if [[ "${1:-}" == "--check" ]]; then
  levels
  exit 0
fi

# Interface.
fx click synth 0.05 sine 880 fade 0 0.05 0.04
fx star synth 0.25 sine 1320:1760 fade 0 0.25 0.2
fx pop synth 0.08 sine 300:900 fade 0 0.08 0.06
fx coin synth 0.09 sine 1568 : synth 0.22 sine 2093 fade 0 0.22 0.18

# The character.
fx gasp synth 0.35 pinknoise fade 0.05 0.35 0.25 lowpass 1800
fx scream synth 0.5 sawtooth 700:1100 fade 0.02 0.5 0.2 lowpass 3000
fx laugh synth 0.12 sine 520 : synth 0.12 sine 620 : synth 0.12 sine 520 : synth 0.16 sine 700 fade 0 0.16 0.1

# Player actions: each a different colour (noise sweep, knock, clack, hiss, tick, creak).
fx pin_slide synth 0.18 brownnoise sine 400:1400 fade 0 0.18 0.12 highpass 300 bandpass 1200 800
fx pin_blocked synth 0.07 square 180 fade 0 0.07 0.05 : synth 0.09 square 140 fade 0 0.09 0.07 lowpass 1200
fx gate synth 0.22 sawtooth 220:160 fade 0.01 0.22 0.12 lowpass 1500 : synth 0.05 square 90 fade 0 0.05 0.04
fx valve synth 0.3 pinknoise fade 0.03 0.3 0.2 highpass 2500 : synth 0.06 sine 660 fade 0 0.06 0.05
fx switch synth 0.03 square 2000 fade 0 0.03 0.025 : synth 0.04 sine 0 vol 0 : synth 0.04 square 1500 fade 0 0.04 0.03
fx lever synth 0.25 sawtooth 120:260 fade 0.02 0.25 0.1 lowpass 900 : synth 0.06 square 330 fade 0 0.06 0.05
fx tool_pick synth 0.08 sine 660 : synth 0.12 sine 990 fade 0 0.12 0.1

# Outcomes.
fx boulder synth 0.4 brownnoise sine 70:40 fade 0 0.4 0.35 lowpass 400 overdrive 10
fx pour synth 0.6 pinknoise fade 0.1 0.6 0.3 lowpass 1200 tremolo 14 60
fx freeze synth 0.5 sine 2400:3600 sine 3000:4200 fade 0 0.5 0.4 tremolo 30 50
fx shock synth 0.35 square 90 square 97 fade 0 0.35 0.2 tremolo 40 80 lowpass 2500
fx blast synth 0.7 brownnoise fade 0 0.7 0.65 lowpass 700 overdrive 20
fx chest_open synth 0.12 sawtooth 200:300 fade 0 0.12 0.05 lowpass 1000 : synth 0.3 sine 1047:2093 fade 0 0.3 0.25
fx key synth 0.1 sine 1760 : synth 0.1 sine 2349 : synth 0.25 sine 2637 fade 0 0.25 0.2

# Music: four soft 0.5 s notes (A4, C#5, E5, C#5), a 2 s loop.
make music.ogg "$MUSIC_PEAK" synth 0.5 sine 440 fade 0.02 0.5 0.02 : synth 0.5 sine 554.37 fade 0.02 0.5 0.02 \
  : synth 0.5 sine 659.25 fade 0.02 0.5 0.02 : synth 0.5 sine 554.37 fade 0.02 0.5 0.02

levels
