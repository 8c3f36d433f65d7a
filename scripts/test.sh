#!/usr/bin/env bash
# Sets up, builds and runs every test, then runs each benchmark once briefly.
# With --asan, builds and runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--asan" ] && preset=asan
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
# The credential store tests need a secret service: a private session bus with an unlocked keyring.
scripts/with-keyring.sh ctest --preset "$preset" -j "$(nproc)"
if [ "$preset" = default ]; then
  for b in build/default/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.01
  done
fi
