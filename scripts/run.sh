#!/usr/bin/env bash
# Sets up and builds the app, starts the stand-in back-end on 127.0.0.1:5080 and opens the app
# against it. The app is the optimised build the benchmarks use (the bench preset), so CI builds
# exactly what this runs. A stand-in started here stops when the app closes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset bench
cmake --build --preset bench -j "$(nproc)" --target jobvane jobvane-standin
# A stand-in already running (from an earlier run in another terminal) is reused, so a reset link
# it printed can be opened with --open-url in a second window.
if ! (exec 3<>/dev/tcp/127.0.0.1/5080) 2>/dev/null; then
  build/bench/standin/jobvane-standin --port 5080 &
  standin=$!
  trap 'kill $standin 2>/dev/null || true' EXIT
  sleep 0.5
fi
build/bench/ios/jobvane "$@"
