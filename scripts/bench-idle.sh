#!/usr/bin/env bash
# What the game costs at rest in a window on a virtual display (:96), beside
# a bare SDL window that only waits for events: the processor time of both
# over the same SECONDS (default 20) on the home screen once it has settled,
# on an idle board (level 2, after its slide-in), on the pause dialog over it,
# and on the tutorial over level 1 once its demonstration has rested.
# Usage: scripts/bench-idle.sh [BUILD_DIR] [SECONDS]   (needs: scripts/setup.sh bench)
# SHOTS=DIR keeps a picture of the display at each measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bench-lib.sh
build=${1:-build/default}
seconds=${2:-20}
game="$build/app/orvtiles"
bare="$build/bench/orv_bare_window"
display=:96
for f in "$game" "$bare"; do [ -x "$f" ] || { echo "bench-idle: no $f; build first" >&2; exit 1; }; done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "bench-idle: needs Xvfb and xdotool (scripts/setup.sh bench)" >&2; exit 1; }
scratch=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=$display
start_xvfb $display
pids+=("$xvfb_pid")

"$bare" &
bare_pid=$!
pids+=("$bare_pid")

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core each used over the same seconds.
measure() { # name, game's pid
  local g0 b0 g1 b1 hz
  hz=$(getconf CLK_TCK)
  [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/${1// /-}.png"
  g0=$(ticks "$2"); b0=$(ticks "$bare_pid")
  sleep "$seconds"
  g1=$(ticks "$2"); b1=$(ticks "$bare_pid")
  awk -v n="$1" -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v s="$seconds" -v hz="$hz" -v t="$3" \
    'BEGIN { printf "%-28s game %5.2f %%  bare window %5.2f %%  of a core over %d s  (%s)\n", n, 100 * g / hz / s, 100 * b / hz / s, s, t == "" ? "while it moves" : "target: at most " t " %" }'
}
start_game() { # data folder, options...
  local data=$1
  shift
  "$game" --data-dir "$scratch/$data" --seed 1 --agreed "$@" >/dev/null 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$game_pid" --name "Orv Tiles" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "bench-idle: the game's window never showed" >&2; exit 1; }
}
# Taps the game's window at a share of its width and height.
tap() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" "$(awk -v w="$WIDTH" -v f="$1" 'BEGIN { print int(w * f) }')" \
    "$(awk -v h="$HEIGHT" -v f="$2" 'BEGIN { print int(h * f) }')" click 1
}
stop_game() { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; }

start_game home
sleep 6  # the greeting settles
measure "home screen at rest" "$game_pid" 5
stop_game

start_game board --level 1
sleep 6  # the slide-in
measure "idle board (level 2)" "$game_pid" 10
tap 0.093 0.0425  # the pause button
sleep 2
measure "pause dialog" "$game_pid" 1
stop_game

start_game guide --level 0  # a fresh profile: the tutorial opens over level 1
sleep 6  # the slide-in, the tutorial's entry
measure "tutorial playing (level 1)" "$game_pid" ""
sleep $((32 - seconds > 0 ? 32 - seconds : 0))  # two runs of the demonstration from its start
measure "tutorial at rest" "$game_pid" 1
stop_game
