#!/usr/bin/env bash
# Sets up and builds, then runs every test once under AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan preset), then builds the app and the benchmarks optimised (the bench preset, whose app
# is the one scripts/run.sh runs) and runs each benchmark once, printing its ratio lines. With
# --no-bench, only the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=1
for arg in "$@"; do
  case "$arg" in
    --no-bench) bench=0 ;;
    --asan) ;; # the tests always run under the sanitizers
    *) echo "usage: scripts/test.sh [--no-bench]" >&2; exit 2 ;;
  esac
done
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
# The credential store tests need a secret service: a private session bus with an unlocked keyring.
scripts/with-keyring.sh ctest --preset asan -j "$jobs"
if [ "$bench" = 1 ]; then
  cmake --preset bench
  cmake --build --preset bench -j "$jobs"
  scripts/with-keyring.sh scripts/bench.sh build/bench
fi
