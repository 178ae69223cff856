#!/usr/bin/env bash
# Makes every sound of the game with sox (synthesised, no recordings) into assets/sounds/.
#   tools/make-sounds.sh            writes the files, then prints the levels and the loop check
#   tools/make-sounds.sh --check    only prints the levels and the music's loop check
#
# Each effect is made of layers that sound together: an attack (a few milliseconds of noise or a
# click that says "something hit"), a body (a pitched tone, swept or chorded, that says what it
# is) and a tail (a decay, an echo or a reverb). Layers are written one sox chain each and mixed.
#
# The mix: effects peak at -4 dBFS with an RMS between about -24 and -10 dBFS, so each one cuts
# through; the music peaks at -20 dBFS (RMS about -36), under every effect, so it never masks a
# pin or a freeze. `norm` sets each file's peak, whatever the synthesis gave.
#
# Every run writes the same bytes: sox -R seeds its noise and dither the same way each time, and
# the music's Ogg stream takes its serial number from the same seed.
set -euo pipefail
cd "$(dirname "$0")/../assets/sounds"

FX_PEAK=-4
MUSIC_PEAK=-20
FX_RATE=22050
# The music plays at the device's own rate, so the mixer never resamples it: resampling the
# whole clip at load would smear its first and last samples and click at every loop.
MUSIC_RATE=44100

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Silence of a given length, for gaps between the steps of one layer.
rest() { echo "synth $1 sine 1 vol 0"; }

# FXPOST="effects" fx NAME LAYER...: each LAYER is one sox effect chain (steps split by ":" play
# one after the other) synthesised from nothing; the layers are mixed, FXPOST (a tail: padding and
# a reverb, say) is applied to the mix, and the file is normalised to the effects' peak.
fx() {
  local name=$1
  shift
  local i=0 inputs=()
  for chain in "$@"; do
    # shellcheck disable=SC2086  # a chain is a list of sox words
    sox -R -V1 -n -r "$FX_RATE" -c 1 -e floating-point -b 32 "$TMP/layer$i.wav" $chain
    inputs+=(-v 0.5 "$TMP/layer$i.wav")
    i=$((i + 1))
  done
  if ((i > 1)); then
    sox -R -V1 -m "${inputs[@]}" "$TMP/mix.wav"
  else
    sox -R -V1 "${inputs[@]}" "$TMP/mix.wav"
  fi
  # shellcheck disable=SC2086
  sox -R -V1 "$TMP/mix.wav" "$TMP/shaped.wav" ${FXPOST:-}
  sox -R -V1 "$TMP/shaped.wav" -r "$FX_RATE" -c 1 -b 16 "$name.wav" norm "$FX_PEAK"
}

# Each file's length, peak and RMS, and its RMS in three bands (below 500 Hz, 500 Hz to 3 kHz,
# above 3 kHz): a made sound has weight in more than one, a bare sine in one alone.
levels() {
  local f band
  for f in *.wav *.ogg; do
    local bands=()
    for band in -500 500-3000 3000; do
      bands+=("$(sox "$f" -n sinc "$band" stats 2>&1 | awk '/^RMS lev dB/ {print $4}')")
    done
    sox "$f" -n stats 2>&1 | awk -v f="$f" -v lo="${bands[0]}" -v mid="${bands[1]}" -v hi="${bands[2]}" '
      /^Length s/ {len=$3} /^Pk lev dB/ {pk=$4} /^RMS lev dB/ {rms=$4}
      END {printf "%-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  bands %6.1f %6.1f %6.1f\n", f, len, pk, rms, lo, mid, hi}'
  done
}

# The loop check: the music played twice over, end to start, must show no step at the join. The
# largest sample-to-sample step and the high-frequency energy (where a click lives) of 20 ms
# around the join are printed beside the same figures for the rest of the track.
seam() {
  local f=music.ogg
  local len
  len=$(soxi -D "$f")
  sox -V1 "$f" "$f" -t f32 -e floating-point "$TMP/twice.f32"
  sox -V1 -t f32 -r "$MUSIC_RATE" -c 1 "$TMP/twice.f32" -n trim "$(awk -v l="$len" 'BEGIN{print l-0.01}')" 0.02 \
    highpass 8000 stats 2>"$TMP/join.txt"
  sox -V1 -t f32 -r "$MUSIC_RATE" -c 1 "$TMP/twice.f32" -n trim 0 "$len" highpass 8000 stats 2>"$TMP/whole.txt"
  sox -V1 -t f32 -r "$MUSIC_RATE" -c 1 "$TMP/twice.f32" -n trim "$(awk -v l="$len" 'BEGIN{print l-0.01}')" 0.02 \
    stats 2>"$TMP/joinraw.txt"
  sox -V1 -t f32 -r "$MUSIC_RATE" -c 1 "$TMP/twice.f32" -n trim 0 "$len" stats 2>"$TMP/wholeraw.txt"
  awk -v len="$len" '
    FNR == 1 {file++}
    /^Pk lev dB/ {pk[file] = $4}
    /^RMS lev dB/ {rms[file] = $4}
    END {
      printf "music loop %.3f s: 20 ms at the join, above 8 kHz: peak %s dB, rms %s dB", len, pk[1], rms[1]
      printf " (whole track: peak %s dB, rms %s dB)\n", pk[2], rms[2]
      printf "           20 ms at the join, full band: peak %s dB, rms %s dB (whole track: peak %s, rms %s)\n",
        pk[3], rms[3], pk[4], rms[4]
    }' "$TMP/join.txt" "$TMP/whole.txt" "$TMP/joinraw.txt" "$TMP/wholeraw.txt"
  # The step across the join against the steps inside the track.
  sox -V1 "$f" -t f32 "$TMP/once.f32"
  od -A n -v -t f4 -w4 "$TMP/once.f32" | awk '
    NR == 1 {first = $1}
    NR > 1 {d = $1 - prev; if (d < 0) d = -d; if (d > maxd) maxd = d; sum += d; n++}
    {prev = $1}
    END {
      j = first - prev; if (j < 0) j = -j
      printf "           step across the join %.5f; inside the track: mean %.5f, largest %.5f\n", j, sum / n, maxd
    }'
}

if [[ "${1:-}" == "--check" ]]; then
  levels
  seam
  exit 0
fi

# --- Interface ---------------------------------------------------------------------------------

# A button: a tick of noise, a short falling tone, a soft low knock under it.
fx click \
  "synth 0.004 whitenoise highpass 3000 fade h 0 0.004 0.003" \
  "synth 0.045 sine 1500:900 fade l 0.001 0.045 0.044" \
  "synth 0.03 sine 220:140 fade l 0.001 0.03 0.029 gain -6"

# A star lands: a rising chime of three partials, one after another, with a shimmer of air.
FXPOST="pad 0 0.25 reverb 35 50 60" fx star \
  "synth 0.005 whitenoise highpass 5000 fade 0 0.005 0.004 gain -6" \
  "synth 0.6 sine 1568 fade l 0.002 0.6 0.58" \
  "synth 0.5 sine 2349 fade l 0.002 0.5 0.48 gain -5 pad 0.06" \
  "synth 0.45 sine 3136 fade l 0.002 0.45 0.43 gain -8 pad 0.12" \
  "synth 0.35 whitenoise highpass 7000 fade l 0.01 0.35 0.33 gain -20 pad 0.05"

# A pop-up opens: a bubble's rising blip with a wet click and a small high echo of itself.
fx pop \
  "synth 0.006 pinknoise bandpass 2000 1q fade 0 0.006 0.005" \
  "synth 0.07 sine 250:1100 fade q 0.002 0.07 0.04" \
  "synth 0.05 sine 1400:1800 fade l 0 0.05 0.05 gain -12 pad 0.05"

# A coin: two bright square notes with a metallic ring and a short room.
FXPOST="pad 0 0.15 reverb 20 50 30" fx coin \
  "synth 0.005 whitenoise highpass 4000 fade 0 0.005 0.004 gain -6" \
  "synth 0.08 square 987.77 lowpass 6000 fade 0.001 0.08 0.01 gain -8" \
  "synth 0.35 square 1318.5 lowpass 7000 fade l 0.001 0.35 0.33 gain -8 pad 0.08" \
  "synth 0.4 sine 4400 synth 0.4 sine mix 6070 fade l 0 0.4 0.39 gain -18 pad 0.08"

# --- The character -----------------------------------------------------------------------------

# Scared: a breath drawn in (noise through a voice's formants, rising) over a faint voiced "uh".
fx gasp \
  "synth 0.4 pinknoise bandpass 1100 1.2q equalizer 2600 2q +6 fade q 0.25 0.4 0.1" \
  "synth 0.4 sawtooth 260:330 lowpass 900 fade q 0.2 0.4 0.15 gain -14"

# Frozen or shocked: a voiced "aaah" (a sawtooth through the formants of "a") that rises and
# falls, trembling, with breath in it; a chorus makes it a throat, not an oscillator.
FXPOST="chorus 0.7 0.9 55 0.4 0.25 2 -t" fx scream \
  "synth 0.65 sawtooth 640 bend 0.03,350,0.12 0.3,-600,0.3 equalizer 850 1.5q +10 equalizer 1250 2q +8 lowpass 3500 tremolo 9 30 fade q 0.03 0.65 0.22" \
  "synth 0.65 pinknoise bandpass 1500 0.8q fade q 0.02 0.65 0.25 gain -12"

# Happy: "ha-ha-ha-ha", four voiced syllables falling in pitch, each opened by a breathy "h".
syllable() {  # syllable FREQ
  echo "synth 0.03 pinknoise bandpass 1600 1q fade 0 0.03 0.02 gain -6 : synth 0.1 sawtooth $1:$(($1 - 50)) equalizer 800 1.5q +10 equalizer 1200 2q +6 lowpass 3000 fade q 0.01 0.1 0.05 : $(rest 0.05)"
}
fx laugh "$(syllable 560) : $(syllable 530) : $(syllable 500) : $(syllable 470)"

# --- Player actions ----------------------------------------------------------------------------

# A pin pulled: a metal scrape rising as it slides, then the pop of it leaving its hole.
fx pin_slide \
  "synth 0.2 whitenoise bandpass 2500 4q fade q 0.005 0.2 0.08 tremolo 45 30" \
  "synth 0.2 sawtooth 300:900 lowpass 2000 fade l 0.005 0.2 0.18 gain -10" \
  "synth 0.05 sine 1200:600 fade l 0 0.05 0.05 gain -4 pad 0.17"

# A pin pulled against a shut one: two dull knocks, wood on metal, and a rattle.
fx pin_blocked \
  "synth 0.01 brownnoise lowpass 2500 fade 0 0.01 0.009 gain -3" \
  "synth 0.09 sine 160:90 fade l 0.001 0.09 0.085" \
  "synth 0.08 sine 150:85 fade l 0.001 0.08 0.075 gain -3 pad 0.1" \
  "synth 0.06 square 140 lowpass 1000 fade l 0 0.06 0.06 gain -12 pad 0.08"

# A gate slides: a heavy steel grind, then the clank of it stopping, in a stone room.
FXPOST="pad 0 0.15 reverb 25 50 40" fx gate \
  "synth 0.3 brownnoise bandpass 700 2q fade q 0.02 0.3 0.1 gain -2" \
  "synth 0.3 sawtooth 110:90 lowpass 600 fade q 0.02 0.3 0.1 gain -10" \
  "synth 0.2 sine 520 synth 0.2 sine mix 1370 fade l 0 0.2 0.2 gain -6 pad 0.28" \
  "synth 0.01 whitenoise highpass 1500 fade 0 0.01 0.01 gain -4 pad 0.28"

# A valve turns: the wheel squeaks and ratchets, then the pipe hisses.
fx valve \
  "synth 0.12 sawtooth 880:1040 bandpass 1000 3q fade q 0.01 0.12 0.05 gain -4" \
  "synth 0.015 square 400 lowpass 3000 fade 0 0.015 0.012 : $(rest 0.035) : synth 0.015 square 430 lowpass 3000 fade 0 0.015 0.012 : $(rest 0.035) : synth 0.015 square 460 lowpass 3000 fade 0 0.015 0.012" \
  "synth 0.4 whitenoise highpass 3000 fade q 0.05 0.4 0.2 gain -8 pad 0.08"

# A direction switch flips: two plastic clacks, the second lower.
fx switch \
  "synth 0.004 whitenoise highpass 2500 fade 0 0.004 0.004 : $(rest 0.05) : synth 0.004 whitenoise highpass 2000 fade 0 0.004 0.004" \
  "synth 0.03 sine 2200:1500 fade l 0 0.03 0.03 : $(rest 0.024) : synth 0.04 sine 1700:1100 fade l 0 0.04 0.04"

# A cart lever: a wooden creak, then the thunk of it landing.
fx lever \
  "synth 0.28 sawtooth 95:140 tremolo 28 70 bandpass 700 1.5q fade q 0.02 0.28 0.06" \
  "synth 0.1 sine 130:70 fade l 0.001 0.1 0.1 gain -2 pad 0.26" \
  "synth 0.012 brownnoise lowpass 3000 fade 0 0.012 0.012 gain -4 pad 0.26"

# A tool chosen: a whoosh of it coming to hand and a bright two-note ding.
FXPOST="pad 0 0.15 reverb 20 50 30" fx tool_pick \
  "synth 0.15 pinknoise bandpass 1500 1q fade q 0.08 0.15 0.07 gain -6" \
  "synth 0.35 sine 987.77 fade l 0.002 0.35 0.34 pad 0.06" \
  "synth 0.3 sine 1479.98 fade l 0.002 0.3 0.29 gain -6 pad 0.1"

# --- Outcomes ----------------------------------------------------------------------------------

# A wrong hammer on rock: a hard metal clank (two inharmonic partials ringing), a dull knock of the
# rock under it and a short ring-out as it bounces away.
FXPOST="pad 0 0.15 reverb 25 50 40" fx tool_clank \
  "synth 0.006 whitenoise highpass 2000 fade 0 0.006 0.006" \
  "synth 0.35 sine 1870 synth 0.35 sine mix 2710 fade l 0.001 0.35 0.34 gain -4" \
  "synth 0.08 sine 190:110 fade l 0.001 0.08 0.08 gain -3"

# A wrong shovel on rock: a gritty scrape, noise through a narrow band with a rasp to it.
fx tool_scrape \
  "synth 0.22 brownnoise bandpass 2200 2q tremolo 60 70 fade q 0.02 0.22 0.08" \
  "synth 0.22 whitenoise highpass 4000 tremolo 90 90 fade q 0.01 0.22 0.1 gain -10"

# A boulder lands: a crack, a deep falling thump, rumble and a scatter of grit, in a cave.
FXPOST="pad 0 0.2 reverb 35 50 60" fx boulder \
  "synth 0.02 whitenoise lowpass 4000 fade 0 0.02 0.02 gain -3" \
  "synth 0.4 sine 80:38 fade l 0.001 0.4 0.39" \
  "synth 0.5 brownnoise lowpass 300 fade l 0.002 0.5 0.48 overdrive 8" \
  "synth 0.25 brownnoise bandpass 1200 2q tremolo 25 80 fade l 0 0.25 0.25 gain -14 pad 0.12"

# Liquid starts to flow: a splash, the gush itself (noise that surges) and bubbles rising in it.
fx pour \
  "synth 0.05 whitenoise bandpass 3000 0.8q fade 0 0.05 0.05 gain -8" \
  "synth 0.8 pinknoise lowpass 1400 highpass 150 tremolo 11 40 fade q 0.06 0.8 0.35" \
  "$(rest 0.1) : synth 0.04 sine 500:900 fade l 0 0.04 0.04 : $(rest 0.07) : synth 0.03 sine 650:1100 fade l 0 0.03 0.03 : $(rest 0.11) : synth 0.04 sine 420:800 fade l 0 0.04 0.04 : $(rest 0.05) : synth 0.03 sine 700:1200 fade l 0 0.03 0.03 gain -10"

# Freezing: a knock of the ice closing, a glassy rising sweep, crackle and a cold two-note chime.
FXPOST="pad 0 0.3 reverb 40 50 80" fx freeze \
  "synth 0.12 sine 300:150 fade l 0 0.12 0.12 gain -6" \
  "synth 0.6 sine 2000:3500 fade l 0.005 0.6 0.55 gain -6" \
  "synth 0.5 whitenoise highpass 5000 tremolo 37 90 fade q 0.01 0.5 0.3 gain -8" \
  "synth 0.7 sine 2637 synth 0.7 sine mix 3951 fade l 0.002 0.7 0.68 gain -8 pad 0.15"

# A shock: a falling zap, then a buzzing, crackling arc.
FXPOST="overdrive 5" fx shock \
  "synth 0.05 sawtooth 3000:300 fade 0 0.05 0.05 gain -4" \
  "synth 0.4 square 90 synth 0.4 square mix 97 tremolo 50 90 lowpass 3000 fade 0.005 0.4 0.15" \
  "synth 0.4 whitenoise highpass 2500 tremolo 63 100 fade 0 0.4 0.15 gain -6"

# A blast: a crack, a deep falling boom, a long roar and debris, echoing in a cavern.
FXPOST="pad 0 0.4 reverb 50 50 90" fx blast \
  "synth 0.04 whitenoise fade 0 0.04 0.04 gain -2" \
  "synth 0.6 sine 60:30 fade l 0.001 0.6 0.59" \
  "synth 1.0 brownnoise lowpass 600 fade l 0.002 1.0 0.97 overdrive 15" \
  "synth 0.8 whitenoise bandpass 2500 1q tremolo 17 60 fade l 0 0.8 0.79 gain -14 pad 0.1"

# Water meets lava: a burst of steam (bright noise that hisses out), crackle, and the dull knock of
# the stone it leaves.
fx sizzle \
  "synth 0.6 whitenoise highpass 2500 lowpass 9000 fade q 0.01 0.6 0.45 gain -2" \
  "synth 0.35 whitenoise bandpass 4500 2q tremolo 43 95 fade l 0 0.35 0.3 gain -8" \
  "synth 0.09 sine 150:80 fade l 0.001 0.09 0.09 gain -4"

# A key chest opens: the lid creaks and thumps back, then a sparkling arpeggio.
FXPOST="pad 0 0.25 reverb 30 50 60" fx chest_open \
  "synth 0.3 sawtooth 180:260 tremolo 22 70 bandpass 900 1.5q fade q 0.02 0.3 0.06" \
  "synth 0.08 sine 120:70 fade l 0 0.08 0.08 gain -3 pad 0.28" \
  "$(rest 0.3) : synth 0.1 sine 1046.5 fade l 0.002 0.1 0.1 : synth 0.1 sine 1318.5 fade l 0.002 0.1 0.1 : synth 0.4 sine 1568 fade l 0.002 0.4 0.4 gain -6" \
  "synth 0.5 whitenoise highpass 6000 fade l 0.02 0.5 0.48 gain -22 pad 0.3"

# A key earned: keys jingling (three inharmonic clinks) and a rising three-note ding.
FXPOST="pad 0 0.2 reverb 25 50 50" fx key \
  "synth 0.06 sine 3520 synth 0.06 sine mix 5150 fade l 0 0.06 0.06 : synth 0.06 sine 3950 synth 0.06 sine mix 5800 fade l 0 0.06 0.06 : synth 0.08 sine 3700 synth 0.08 sine mix 5400 fade l 0 0.08 0.08 gain -10" \
  "$(rest 0.12) : synth 0.1 sine 1760 fade l 0.002 0.1 0.1 : synth 0.1 sine 2349.3 fade l 0.002 0.1 0.1 : synth 0.3 sine 2637 fade l 0.002 0.3 0.3"

# --- Pages -------------------------------------------------------------------------------------

# brass LEN FREQ: one note of a brass section, a sawtooth and a square through a closing filter,
# with a quick swell at the front.
brass() { echo "synth $1 sawtooth $2 synth $1 square mix $2 lowpass 2400 fade q 0.025 $1 0.05"; }

# The level-complete fanfare: a rising call (G4 C5 E5 G5, E5, then G5 held and trembling) over
# its harmony a third or a sixth below, a drum hit and a cymbal on the held note.
FXPOST="pad 0 0.4 reverb 40 50 70" fx fanfare \
  "$(brass 0.14 392) : $(brass 0.14 523.25) : $(brass 0.14 659.26) : $(brass 0.3 783.99) : $(brass 0.14 659.26) : $(brass 1.1 783.99) tremolo 6 25" \
  "$(brass 0.14 329.63) : $(brass 0.14 392) : $(brass 0.14 523.25) : $(brass 0.3 659.26) : $(brass 0.14 523.25) : $(brass 1.1 659.26) tremolo 6 25 gain -4" \
  "$(rest 0.86) : synth 0.5 sine 98:80 fade l 0.002 0.5 0.49 gain -2" \
  "$(rest 0.86) : synth 0.03 brownnoise lowpass 2000 fade 0 0.03 0.03 gain -4" \
  "$(rest 0.86) : synth 1.2 whitenoise highpass 6000 fade l 0.002 1.2 1.18 gain -14"

# The level-failed sting: a muted thud and a slumping "wah-wah-wah-waah" (a sawtooth down in
# semitones through a vowel filter), the last note sagging and trembling.
wah() { echo "synth $1 sawtooth $2 equalizer 500 1q +10 lowpass 1400 fade q 0.03 $1 0.08"; }
FXPOST="pad 0 0.25 reverb 30 50 50" fx sting \
  "synth 0.15 sine 110:60 fade l 0.001 0.15 0.15 gain -4" \
  "$(wah 0.24 196) : $(wah 0.24 185) : $(wah 0.24 174.61) : $(wah 0.8 164.81) bend 0.2,-60,0.5 tremolo 5 35"

# --- Music -------------------------------------------------------------------------------------
#
# A 64 s loop at 120 beats a minute: 32 bars of 2 s in four phrases of eight, in A minor.
#   1  Am F C G Am F G E   pad and a walking bass: the quiet start
#   2  the same            an arpeggio and a soft hi-hat join
#   3  F G Em Am Dm G C E  a slow tune, a kick under it
#   4  Am F C G Am F G E   the tune of the theme; its E leads back to phrase 1's Am
# Every note is cut to its own length, so each voice is exactly 64 s; the reverb's tail past the
# end is folded back onto the start, which is what the loop will play after the end.
#
# Notes are semitones from A4 (0 = 440 Hz); a chord is its root and whether it is minor.
BAR_ROOTS_A=(-12 -16 -9 -14 -12 -16 -14 -17)
BAR_MINOR_A=(1 0 0 0 1 0 0 0)
BAR_ROOTS_B=(-16 -14 -17 -12 -19 -14 -9 -17)
BAR_MINOR_B=(0 0 1 1 1 0 0 0)

# phrase NAME -> the roots and minors of phrase NAME (A or B) into ROOTS and MINOR
phrase() {
  local -n r="BAR_ROOTS_$1" m="BAR_MINOR_$1"
  ROOTS=("${r[@]}")
  MINOR=("${m[@]}")
}
PHRASES=(A A B A)

# note LEN SEMI INSTRUMENT: one note chain; "r" as SEMI is a rest.
note() {
  local len=$1 semi=$2 inst=$3
  if [[ "$semi" == r ]]; then rest "$len"; return; fi
  case "$inst" in
    bass) echo "synth $len pluck %$semi lowpass 900 fade 0.005 $len 0.03" ;;
    arp) echo "synth $len pluck %$semi highpass 300 fade 0.002 $len 0.02" ;;
    lead) echo "synth $len triangle %$semi synth $len sine mix %$semi fade q 0.03 $len $(awk -v l="$len" 'BEGIN{print l*0.45}') tremolo 5 12" ;;
  esac
}

# voice FILE CHAIN...: one voice, the chains played one after the other.
voice() {
  local file=$1
  shift
  local args=() first=1
  for c in "$@"; do
    if ((first)); then first=0; else args+=(":"); fi
    # shellcheck disable=SC2206
    args+=($c)
  done
  sox -R -V1 -n -r "$MUSIC_RATE" -c 1 -e floating-point -b 32 "$TMP/$file" "${args[@]}"
}

pad=() bass=() arp=() hats=() kick=() lead=()
for p in 0 1 2 3; do
  phrase "${PHRASES[$p]}"
  for b in 0 1 2 3 4 5 6 7; do
    root=${ROOTS[$b]}
    third=$((root + 4 - MINOR[b]))
    fifth=$((root + 7))
    # The chord: root, third and fifth, and the root an octave up, swelling in and out.
    pad+=("synth 2 triangle %$root synth 2 triangle mix %$third synth 2 triangle mix %$fifth synth 2 sine mix %$((root + 12)) lowpass 1400 fade q 0.5 2 0.7")
    if ((p == 0)); then
      bass+=("$(note 1 $((root - 12)) bass)" "$(note 1 $((fifth - 12)) bass)")
    else
      bass+=("$(note 0.75 $((root - 12)) bass)" "$(note 0.25 $((root - 12)) bass)"
             "$(note 0.5 $((fifth - 12)) bass)" "$(note 0.5 "$root" bass)")
    fi
    if ((p == 1 || p == 3)); then
      tones=($((root + 12)) $((third + 12)) $((fifth + 12)) $((root + 24)))
      for i in 0 2 1 2 3 2 1 2; do arp+=("$(note 0.25 "${tones[$i]}" arp)"); done
    else
      arp+=("$(rest 2)")
    fi
    if ((p > 0)); then
      for _ in 1 2 3 4; do
        hats+=("$(rest 0.25)" "synth 0.25 whitenoise highpass 7000 fade l 0.001 0.25 0.24 gain -6")
      done
    else
      hats+=("$(rest 2)")
    fi
    if ((p >= 2)); then
      for _ in 1 2; do kick+=("synth 0.25 sine 120:45 fade l 0.002 0.25 0.24" "$(rest 0.75)"); done
    else
      kick+=("$(rest 2)")
    fi
  done
done

# The tunes, as SEMI/EIGHTHS, eight eighths a bar: phrase 3's slow one, then phrase 4's theme.
TUNE_B="0/4 3/4  2/4 5/4  2/2 -2/2 -5/4  0/6 -5/2  -4/2 0/2 5/4  5/2 2/2 -2/4  7/4 3/2 -2/2  -1/4 2/4"
TUNE_A="7/2 5/1 3/1 0/2 3/2  3/3 0/1 -4/2 0/2  -2/2 3/2 7/3 5/1  5/4 2/2 -2/2  7/2 12/2 10/1 7/1 3/2  8/3 7/1 3/2 0/2  2/2 5/2 10/2 5/2  -1/2 2/2 7/4"
lead+=("$(rest 32)")
for t in $TUNE_B $TUNE_A; do
  lead+=("$(note "$(awk -v e="${t#*/}" 'BEGIN{print e*0.25}')" "${t%/*}" lead)")
done

voice pad.wav "${pad[@]}"
voice bass.wav "${bass[@]}"
voice arp.wav "${arp[@]}"
voice hats.wav "${hats[@]}"
voice kick.wav "${kick[@]}"
voice lead.wav "${lead[@]}"

LOOP=64
sox -R -V1 -m -v 0.22 "$TMP/pad.wav" -v 0.5 "$TMP/bass.wav" -v 0.3 "$TMP/arp.wav" -v 0.05 "$TMP/hats.wav" \
  -v 0.35 "$TMP/kick.wav" -v 0.3 "$TMP/lead.wav" "$TMP/music-dry.wav" pad 0 4 reverb 45 50 80
# Fold the tail past the loop's end onto its start.
sox -R -V1 "$TMP/music-dry.wav" "$TMP/body.wav" trim 0 "$LOOP"
sox -R -V1 "$TMP/music-dry.wav" "$TMP/tail.wav" trim "$LOOP"
sox -R -V1 -m -v 1 "$TMP/body.wav" -v 1 "$TMP/tail.wav" "$TMP/music.wav" trim 0 "$LOOP"
sox -R -V1 "$TMP/music.wav" -r "$MUSIC_RATE" -c 1 music.ogg norm "$MUSIC_PEAK"

levels
seam
