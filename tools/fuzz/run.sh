#!/usr/bin/env bash
# Runs each fuzz target of a -DFP_FUZZ=ON build for SECONDS, from seed corpora made of the
# shipped files, and says how many inputs each tried. Exits non-zero on the first finding (the
# input that caused it is left in the current folder as crash-*, leak-* or timeout-*).
# Usage: tools/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=${1:?build folder}; seconds=${2:?seconds}
root="$(cd "$(dirname "$0")/../.." && pwd)"
corpus="$build/fuzz-corpus"
mkdir -p "$corpus/scene_loader" "$corpus/store_open" "$corpus/store-seeds" "$corpus/config_reader" "$corpus/config-seeds" \
  "$corpus/physics_load" "$corpus/recording"
# The configuration's seeds: the sample files and the test fixtures, as the common file (a first
# byte of 0) and as a menu-advert file (1).
for f in "$root"/assets/config-sample/*.xml "$root"/tests/promotion/fixtures/*.xml; do
  [ -f "$f" ] || continue
  for kind in 0 1; do { printf "\\x0$kind"; cat "$f"; } > "$corpus/config-seeds/$kind-$(basename "$f")"; done
done
FP_FUZZ_MAKE_SEEDS="$corpus/store-seeds" "$build/tools/fuzz/fuzz_store_open" > /dev/null 2>&1

run() {
  local name=$1 maxlen=$2; shift 2
  local log="$build/fuzz-$name.log"
  if ! "$build/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$corpus/$name" "$@" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name found a problem (log: $log)"
    return 1
  fi
  echo "fuzz: $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), no finding"
}

# Scenes and prefabs up to 64 KiB; stores with their logs up to 128 KiB (larger ones only slow it).
run scene_loader 65536 "$root/assets/prefabs" "$root/tests/fixtures/scenes/dangling/scenes" \
  "$root/tests/fixtures/scenes/dangling/prefabs"
run store_open 131072 "$corpus/store-seeds"
run config_reader 262144 "$corpus/config-seeds"
# Scenes of bodies and colliders loaded into the running physics; recordings as --record writes them.
run physics_load 16384 "$root/tools/fuzz/seeds/physics" "$root/tests/fixtures/scenes/dangling/scenes" \
  -dict="$root/tools/fuzz/physics.dict"
run recording 16384 "$root/tools/fuzz/seeds/recording" -dict="$root/tools/fuzz/recording.dict"
