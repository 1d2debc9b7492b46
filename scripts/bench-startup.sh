#!/usr/bin/env bash
# Times the built game from process start to its first drawn frame, headless
# with a screenshot (start to exit) and in a window on a virtual display (:95),
# the median of RUNS runs each; then the peak memory of ten seconds on the
# largest level.
# Usage: scripts/bench-startup.sh [BUILD_DIR] [RUNS]   (needs: scripts/setup.sh bench)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bench-lib.sh
build=${1:-build/default}
runs=${2:-7}
game="$build/app/orvtiles"
[ -x "$game" ] || { echo "bench-startup: no $game; build first" >&2; exit 1; }
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Milliseconds from start to exit of one run of the game (a one-frame run
# exits right after its first frame is drawn).
millis() {
  local begin end
  begin=$(date +%s%N)
  "$game" --data-dir "$scratch/data" --seed 1 "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - begin) / 1000000))
}
report() { # name, milliseconds
  awk -v n="$1" -v ms="$2" 'BEGIN { printf "%-34s %5d ms  %5.1f frames of 60 Hz  (target: under 300 ms)\n", n, ms, ms * 60 / 1000 }'
}

millis --headless --frames 1 >/dev/null  # the first run pays for the disk cache
headless=$(for _ in $(seq "$runs"); do millis --headless --frames 1 --screenshot "$scratch/first.png"; done | median)
report "first frame, headless + screenshot" "$headless"

if command -v Xvfb >/dev/null; then
  start_xvfb :95
  windowed=$(for _ in $(seq "$runs"); do DISPLAY=:95 millis --frames 1; done | median)
  report "window on Xvfb :95, start to exit" "$windowed"
  # The game's own word on when its first frame was shown, from the kernel's
  # record of the process's start (to about 10 ms), without the ending.
  # The window maps only once its first frame is drawn; it is drawn again as it maps.
  for _ in $(seq "$runs"); do
    DISPLAY=:95 "$game" --data-dir "$scratch/shown" --seed 1 --frames 1 >/dev/null 2>&1
    grep 'first frame shown' "$scratch/shown/orvtiles.log" | tail -1
  done >"$scratch/shown.txt"
  shown=$(sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p' "$scratch/shown.txt" | median)
  report "first frame, window on Xvfb :95" "$shown"
  painted=$(sed -n 's/.* \([0-9]*\) ms after the window was mapped.*/\1/p' "$scratch/shown.txt" | median)
  awk -v ms="$painted" 'BEGIN { printf "%-34s %5d ms  (the window empty for as long)\n", "window mapped to painted", ms }'
else
  echo "first frame, window: skipped (no Xvfb; scripts/setup.sh bench)"
fi

if [ -x /usr/bin/time ]; then
  peak=$(/usr/bin/time -f %M "$game" --data-dir "$scratch/data" --agreed --seed 1 --headless --level 384 --seconds 10 \
    --size 1080x2340 --screenshot "$scratch/largest.png" 2>&1 >/dev/null | tail -1)
  awk -v kb="$peak" 'BEGIN { printf "%-34s %5.1f MB  (target: under 150 MB)\n", "peak memory, level 384 for 10 s", kb / 1024 }'
else
  echo "peak memory: skipped (no /usr/bin/time; scripts/setup.sh bench)"
fi
