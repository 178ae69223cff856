#!/bin/bash
# The liquid-level workload on frostpin and on the peers, one after the other in one run, on all
# cores and on two (taskset -c 0,1, LP_NUM_THREADS=2), and a markdown table of the ratios.
# Then the game's own scenes (frostpin --bench-scene) beside LÖVE's 500-ball frame of the same
# run, and the peak resident memory of a level with and without rendering.
# Usage: bench/peers/compare.sh [N ...]          (default: 500 2000 5000)
# Env:   FROSTPIN   the executable (default: build/src/app/frostpin of this checkout)
#        PEERS      which peers to run (default: "love godot3")
#        CORES      which settings to run (default: "all 2")
#        SCENES     the scenes measured (default: the eight below; "" for none)
#        LL_OUT     where the logs go (default: a fresh temporary folder)
# Progress and the log folder go to stderr, the tables to stdout.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
FP=${FROSTPIN:-$ROOT/build/src/app/frostpin}
PEERS=${PEERS:-love godot3}
CORES=${CORES:-all 2}
SIZES=${*:-500 2000 5000}
SCENES=${SCENES-Splash Menu LevelGrid level:1 level:4 level:17 level:31 LevelComplete}
MEMORY_LEVEL=level:17
export LL_OUT=${LL_OUT:-$(mktemp -d)}
mkdir -p "$LL_OUT"
[ -x "$FP" ] || { echo "compare: no frostpin at $FP (make build first, or set FROSTPIN)" >&2; exit 1; }

declare -A MED P90 WORKERS OVERDRAW TEXMB RSSMB

# pinned CORES CMD...: runs CMD on all cores, or on cores 0 and 1 with llvmpipe told so.
pinned() {
  local cores=$1; shift
  if [ "$cores" = all ]; then "$@"; else taskset -c 0,1 env LP_NUM_THREADS=2 "$@"; fi
}

# record KEY LINE: keeps median and p90 of a "N=<n> median_ms=<x> p90_ms=<y> ..." line.
record() {
  local key=$1 line=$2
  MED[$key]=$(sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  P90[$key]=$(sed -n 's/.*p90_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  WORKERS[$key]=$(sed -n 's/.*workers=\([0-9]*\).*/\1/p' <<<"$line")
  OVERDRAW[$key]=$(sed -n 's/.*overdraw=\([0-9.]*\).*/\1/p' <<<"$line")
  TEXMB[$key]=$(sed -n 's/.*textures_mb=\([0-9.]*\).*/\1/p' <<<"$line")
  RSSMB[$key]=$(sed -n 's/.*rss_peak_mb=\([0-9.]*\).*/\1/p' <<<"$line")
  [ -n "${MED[$key]}" ] || { echo "compare: no result for $key (logs in $LL_OUT)" >&2; exit 1; }
  echo "[compare] $key: $line" >&2
}

echo "[compare] logs in $LL_OUT" >&2
load() { cut -d' ' -f1 /proc/loadavg; }
START=$(date -u '+%Y-%m-%d %H:%M UTC') LOAD0=$(load)
for cores in $CORES; do
  for n in $SIZES; do
    for variant in discs liquid; do
      flag=""; [ $variant = liquid ] && flag=--liquid
      log="$LL_OUT/frostpin_${variant}_${cores}_N$n.log"
      line=$(pinned "$cores" env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$FP" --bench-liquid "$n" $flag 2>"$log" | grep -m1 '^N=' || true)
      record "frostpin_${variant}_${cores}_$n" "$line"
    done
    for peer in $PEERS; do
      line=$(pinned "$cores" env LL_OUT="$LL_OUT/$cores" "$HERE/$peer/run.sh" "$n" | grep -m1 '^N=' || true)
      record "${peer}_${cores}_$n" "$line"
    done
  done
  if [ -n "$SCENES" ]; then
    # The scenes' yardstick: LÖVE's 500-ball frame of this run (run here when 500 is not a size).
    if [ -z "${MED[love_${cores}_500]:-}" ]; then
      line=$(pinned "$cores" env LL_OUT="$LL_OUT/$cores" "$HERE/love/run.sh" 500 | grep -m1 '^N=' || true)
      record "love_${cores}_500" "$line"
    fi
    for scene in $SCENES; do
      log="$LL_OUT/frostpin_scene_${scene/:/}_${cores}.log"
      line=$(pinned "$cores" env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$FP" --bench-scene "$scene" 2>"$log" | grep -m1 '^scene=' || true)
      record "scene_${scene}_${cores}" "$line"
    done
    line=$(pinned "$cores" env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$FP" --bench-scene $MEMORY_LEVEL --headless --no-render 2>"$LL_OUT/frostpin_memory_${cores}.log" | grep -m1 '^scene=' || true)
    record "norender_${cores}" "$line"
  fi
done

# The table: each cell is median / p90 in ms; ratios against the best peer's median.
awk_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
mark() { if le "$1" "$2"; then echo "$1 ✓"; else echo "$1 ✗"; fi; }

header="| cores | N | frostpin discs | frostpin liquid |"
rule="|---|---|---|---|"
for peer in $PEERS; do
  case $peer in love) name="LÖVE 11" ;; godot3) name="Godot 3" ;; *) name=$peer ;; esac
  header+=" $name discs |"; rule+="---|"
done
header+=" discs ÷ best peer | liquid ÷ best peer's discs | p90 ÷ own median (discs, liquid) | physics workers |"
rule+="---|---|---|---|"
echo "$header"
echo "$rule"
for cores in $CORES; do
  for n in $SIZES; do
    d="frostpin_discs_${cores}_$n" l="frostpin_liquid_${cores}_$n"
    row="| $cores | $n | ${MED[$d]} / ${P90[$d]} | ${MED[$l]} / ${P90[$l]} |"
    best=""
    for peer in $PEERS; do
      k="${peer}_${cores}_$n"
      row+=" ${MED[$k]} / ${P90[$k]} |"
      if [ -z "$best" ] || le "${MED[$k]}" "$best"; then best=${MED[$k]}; fi
    done
    goal=0.25 lgoal=0.5; [ "$n" -le 500 ] && goal=0.4 lgoal=0.75
    row+=" $(mark "$(awk_ratio "${MED[$d]}" "$best")" $goal) (goal ≤ $goal) |"
    row+=" $(mark "$(awk_ratio "${MED[$l]}" "$best")" $lgoal) (goal ≤ $lgoal) |"
    row+=" $(mark "$(awk_ratio "${P90[$d]}" "${MED[$d]}")" 1.5), $(mark "$(awk_ratio "${P90[$l]}" "${MED[$l]}")" 1.5) (goal ≤ 1.5) |"
    row+=" ${WORKERS[$d]:-?} |"
    echo "$row"
  done
done

if [ -n "$SCENES" ]; then
  echo
  echo "| cores | scene | frostpin median / p90 | LÖVE 11, 500 balls | ÷ LÖVE (goal ≤ 1) | p90 ≤ 33 ms | overdraw | textures MB (goal ≤ 64) | peak resident MB |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for cores in $CORES; do
    l="love_${cores}_500"
    for scene in $SCENES; do
      k="scene_${scene}_${cores}"
      echo "| $cores | $scene | ${MED[$k]} / ${P90[$k]} | ${MED[$l]} | $(mark "$(awk_ratio "${MED[$k]}" "${MED[$l]}")" 1) |" \
           "$(if le "${P90[$k]}" 33; then echo ✓; else echo ✗; fi) | ${OVERDRAW[$k]} | $(mark "${TEXMB[$k]}" 64) | ${RSSMB[$k]} |"
    done
  done
  echo
  echo "| cores | $MEMORY_LEVEL peak resident MB, rendering (Mesa's llvmpipe included) | without rendering: the game's own (goal ≤ 64) | textures MB (goal ≤ 64) |"
  echo "|---|---|---|---|"
  for cores in $CORES; do
    k="scene_${MEMORY_LEVEL}_${cores}" n="norender_${cores}"
    echo "| $cores | ${RSSMB[$k]} | $(mark "${RSSMB[$n]}" 64) | $(mark "${TEXMB[$k]}" 64) |"
  done
fi
echo
echo "$START, $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1); load average $LOAD0 at the start, $(load) at the end."
