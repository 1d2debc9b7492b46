#!/usr/bin/env bash
# Sets everything up, then configures, builds and tests each preset given
# (default: the release build). Example: scripts/test.sh default asan
# ORV_CMAKE_ARGS adds configure arguments (CI: -DORV_LINE_TABLES_ONLY=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16).
# The fuzz preset's tests (and the asan preset's) play each fuzz target's seed inputs.
# The web preset packs the default build's assets and compares its page with that
# build's game: the default build is made first (and tested only when named too).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default)
if [[ " ${presets[*]} " == *" web "* && " ${presets[*]} " == *" default "* ]]; then
  others=()
  for p in "${presets[@]}"; do [ "$p" = default ] || others+=("$p"); done
  presets=(default "${others[@]}")
fi
scripts/setup.sh "${presets[@]}"
jobs=$(nproc)
for preset in "${presets[@]}"; do
  if [ "$preset" = web ] && [[ " ${presets[*]} " != *" default "* ]]; then
    echo "== default (for the web build)"
    # shellcheck disable=SC2086
    cmake --preset default ${ORV_CMAKE_ARGS:-}
    cmake --build --preset default --parallel "$jobs"
  fi
  echo "== $preset"
  # shellcheck disable=SC2086  # extra configure arguments, split on purpose
  cmake --preset "$preset" ${ORV_CMAKE_ARGS:-}
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
done
