#!/usr/bin/env bash
# Sets up and builds the app, starts the stand-in back-end on 127.0.0.1:5080 and opens the app
# against it. The stand-in stops when the app closes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target jobvane jobvane-standin
build/release/standin/jobvane-standin --port 5080 &
standin=$!
trap 'kill $standin 2>/dev/null || true' EXIT
build/release/ios/jobvane "$@"
