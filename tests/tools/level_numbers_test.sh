#!/usr/bin/env bash
# The level-number list checker on copies of src/ and docs/levels.md: the copy passes, and a
# level test added, one taken away or a file missing from the list fails naming the file.
# Usage: level_numbers_test.sh CHECKER SOURCE_ROOT
set -uo pipefail
checker="$1"; source_root="$2"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fresh_tree() {
  rm -rf "$tmp/t"; mkdir -p "$tmp/t/docs"
  cp -r "$source_root/src" "$tmp/t/src"
  cp "$source_root/docs/levels.md" "$tmp/t/docs/"
}

# name | what is planted (run in the tree) | exit code | the line expected
cases=(
  "the shipped list||0|lists the .* places in .* files"
  "a new rule in a listed file|printf 'void extra(int level) {\n  if (level == 9) return;\n}\n' >> src/puzzle/ValveOpen.cpp|1|src/puzzle/ValveOpen.cpp tests a level number in 3 places \\(lines .*, [0-9]+\\), docs/levels.md lists 2"
  "a series switch in a new file|printf 'void f(int currentLevel) {\n  switch (currentLevel) {}\n}\n' > src/props/Planted.cpp|1|src/props/Planted.cpp tests a level number in 1 places \\(lines 2\\), docs/levels.md lists 0"
  "the stored level read inline|echo 'bool f() { return GameData::GetSelectedLevel() != 2; }' > src/flow/Planted.cpp|1|src/flow/Planted.cpp tests a level number in 1 places"
  "a rule taken away|sed -i '/level == 37/d' src/puzzle/ValveOpen.cpp|1|src/puzzle/ValveOpen.cpp tests a level number in 1 places \\(lines [0-9]+\\), docs/levels.md lists 2"
  "a row for a file with none|sed -i '/switch (level ? level->currentLevel/d' src/puzzle/PullPinRotate.cpp|1|src/puzzle/PullPinRotate.cpp tests a level number in 0 places \\(lines none\\), docs/levels.md lists 1"
  "a bounds check is no rule|echo 'bool f(int level) { return level >= 1 && level <= 37; }' > src/flow/Planted.cpp|0|lists"
  "a test for no level at all is no rule|echo 'bool f(int level) { return level != 0; }' > src/flow/Planted.cpp|0|lists"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name plant want_rc want_line <<<"$c"
  fresh_tree
  (cd "$tmp/t" && eval "$plant") || fail "$name: could not plant"
  out=$("$checker" "$tmp/t"); rc=$?
  [ "$rc" -eq "$want_rc" ] || fail "$name: exit code $rc, expected $want_rc: $out"
  grep -qE -- "$want_line" <<<"$out" || fail "$name: no line '$want_line' in: $out"
  [ "$(grep -c '^check-level-numbers:' <<<"$out")" -eq 1 ] || fail "$name: expected one line: $out"
done
echo "ok"
