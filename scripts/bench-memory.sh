#!/usr/bin/env bash
# What a window holds in memory SECONDS (default 3) after start, on the home
# screen, beside a bare SDL window that only waits for events: resident and
# private dirty, from /proc/PID/smaps_rollup, on a virtual display (:97) with
# SDL's dummy sound device; the median of RUNS (default 5) runs of each.
# Usage: scripts/bench-memory.sh [BUILD_DIR] [RUNS] [SECONDS]   (needs: scripts/setup.sh bench)
# DETAIL=1 also prints the game's largest mappings of its last run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bench-lib.sh
build=${1:-build/default}
runs=${2:-5}
seconds=${3:-3}
game="$build/app/orvtiles"
bare="$build/bench/orv_bare_window"
display=:97
for f in "$game" "$bare"; do [ -x "$f" ] || { echo "bench-memory: no $f; build first" >&2; exit 1; }; done
command -v Xvfb >/dev/null || { echo "bench-memory: needs Xvfb (scripts/setup.sh bench)" >&2; exit 1; }
scratch=$(mktemp -d)
xvfb_pid=""
run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null && wait "$run_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
start_xvfb $display
# A freshly built binary's pages still waiting for the disk count as private
# dirty; an installed one's do not.
sync "$game" "$bare"

# Resident and private dirty in KiB of one run of a program: "rss dirty".
measure() {
  "$@" >/dev/null 2>&1 &
  run_pid=$!
  sleep "$seconds"
  awk '/^Rss:/ { r = $2 } /^Private_Dirty:/ { d = $2 } END { print r, d }' "/proc/$run_pid/smaps_rollup"
  [ -n "${DETAIL:-}" ] && cp "/proc/$run_pid/smaps" "$scratch/last.smaps"
  kill "$run_pid" 2>/dev/null || true
  wait "$run_pid" 2>/dev/null || true
  run_pid=""
}
: >"$scratch/bare.txt"
: >"$scratch/game.txt"
for i in $(seq "$runs"); do  # interleaved, so that both see the same machine
  measure "$bare" >>"$scratch/bare.txt"
  rm -rf "$scratch/data"
  measure "$game" --data-dir "$scratch/data" --seed 1 --agreed >>"$scratch/game.txt"
done
report() { # name, file, rss target, dirty target
  local rss dirty
  rss=$(awk '{ print $1 }' "$2" | median)
  dirty=$(awk '{ print $2 }' "$2" | median)
  awk -v n="$1" -v r="$rss" -v d="$dirty" -v tr="$3" -v td="$4" -v s="$seconds" -v k="$runs" \
    'BEGIN { printf "%-12s resident %6.1f MiB  private dirty %5.1f MiB  %d s after start, median of %d%s\n",
             n, r / 1024, d / 1024, s, k, tr == "" ? "" : "  (targets: at most " tr " and " td " MiB)" }'
}
report "game" "$scratch/game.txt" 118 40
report "bare window" "$scratch/bare.txt" "" ""
if [ -n "${DETAIL:-}" ]; then
  echo "the game's largest mappings (KiB resident, private dirty):"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]" }
       /^Rss:/ { rss[name] += $2 } /^Private_Dirty:/ { dirty[name] += $2 }
       END { for (n in rss) printf "%8d %8d  %s\n", rss[n], dirty[n], n }' "$scratch/last.smaps" | sort -rn | head -12
fi
