#!/usr/bin/env bash
# Sets everything up, then configures, builds and tests each preset given
# (default: the release build). Example: scripts/test.sh default asan
# ORV_CMAKE_ARGS adds configure arguments (CI: -DORV_LINE_TABLES_ONLY=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16).
# The fuzz preset's tests (and the asan preset's) play each fuzz target's seed inputs.
# ORV_ONE_PROCESS=PRESET runs that preset's GoogleTest cases as one process in
# an order drawn afresh (the seed is printed), in place of one process each, so
# a test that leans on what another left behind fails (CI: default; the other
# presets still run every test alone).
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
jobs=${ORV_JOBS:-$(nproc)}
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
  if [ "${ORV_ONE_PROCESS:-}" = "$preset" ]; then
    ctest --preset "$preset" --parallel "$jobs" --label-exclude '^orv_tests$'
    seed=$((RANDOM % 99999 + 1))
    echo "== $preset: the unit tests in one process, shuffled with seed $seed (again: orv_tests --gtest_shuffle --gtest_random_seed=$seed)"
    "build/$preset/tests/orv_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
  else
    ctest --preset "$preset" --parallel "$jobs"
  fi
done
