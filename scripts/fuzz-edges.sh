#!/usr/bin/env bash
# How many edges of the game's own code (not headers of libraries, not the
# target itself) a fuzz target's inputs reach; libFuzzer's cov: counts all.
# Usage, after building the fuzz preset: scripts/fuzz-edges.sh TARGET [CORPUS...]
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
shift
corpus=("$@")
[ ${#corpus[@]} -gt 0 ] || corpus=("fuzz/corpus/$target")
build/fuzz/fuzz/"fuzz_$target" -runs=0 -print_coverage=1 "${corpus[@]}" 2>&1 |
  awk -v root="$PWD/" '
    /^(UN)?COVERED_FUNC:/ {
      file = $NF; sub(/:[0-9]+$/, "", file)
      if (index(file, root) != 1) next
      rel = substr(file, length(root) + 1)
      if (rel ~ /^(fuzz|build)\//) next
      split($5, e, "/"); hit += e[1]; all += e[2]
    }
    END { printf "%s: %d of %d edges in the game'\''s code\n", "'"$target"'", hit, all }'
