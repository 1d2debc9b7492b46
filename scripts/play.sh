#!/usr/bin/env bash
# Sets everything up, builds the game and plays it in a window.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target orvtiles
exec build/default/app/orvtiles "$@"
