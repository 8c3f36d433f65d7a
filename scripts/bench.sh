#!/usr/bin/env bash
# Runs each benchmark of the optimised build (the bench preset) once, each followed by its ratio
# lines, then all ratio lines together. Run it inside scripts/with-keyring.sh to measure the
# start-up beside a running secret service as well.
#   scripts/bench.sh [BUILD_DIR] [benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/bench}"
shift || true
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ratios="$(mktemp)"
trap 'rm -f "$ratios"' EXIT
for b in "$dir"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 "$@" | tee -a "$ratios"
done
echo "== ratios (each to its baseline in the same run)"
grep '^ratio ' "$ratios" || true
