#!/usr/bin/env bash
# Sets up and builds the app, starts the stand-in back-end on 127.0.0.1:5080 and opens the app
# against it. The app is the optimised build the benchmarks use (the bench preset), so CI builds
# exactly what this runs. A stand-in started here stops when the app closes; ending this script
# (Ctrl-C, SIGTERM, a closed terminal) ends the app as if its window closed, and the stand-in with it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
usage: scripts/run.sh [--open-url LINK]

Installs what the build needs (Debian packages, through sudo unless run as root), builds the app
(the first build takes a while) and runs it against the stand-in back-end on 127.0.0.1:5080.
The app needs a graphical session.

  --open-url LINK  open a link of the app (the reset link the stand-in prints) in the app that
                   runs, or start the app with it
  -h, --help       show this and end
EOF
}

# The arguments are checked before anything is installed or built.
app_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help)
      usage
      exit 0
      ;;
    --open-url | --open-url=*)
      if [ ${#app_args[@]} -gt 0 ]; then
        echo "scripts/run.sh: one link at a time" >&2
        usage >&2
        exit 2
      fi
      if [ "$1" = --open-url ]; then
        if [ $# -lt 2 ]; then
          echo "scripts/run.sh: --open-url needs a link" >&2
          usage >&2
          exit 2
        fi
        app_args=(--open-url "$2")
        shift 2
      else
        app_args=(--open-url "${1#--open-url=}")
        shift
      fi
      ;;
    -*)
      echo "scripts/run.sh: unknown option '$1'" >&2
      usage >&2
      exit 2
      ;;
    *)
      echo "scripts/run.sh: unexpected argument '$1'" >&2
      usage >&2
      exit 2
      ;;
  esac
done

scripts/setup.sh
cmake --preset bench
cmake --build --preset bench -j "$(nproc)" --target jobvane jobvane-standin
# A stand-in already running (from an earlier run in another terminal) is reused, so a reset link
# it printed can be opened with --open-url in a second window.
if ! (exec 3<>/dev/tcp/127.0.0.1/5080) 2>/dev/null; then
  build/bench/standin/jobvane-standin --port 5080 &
  standin=$!
  # Waited for, so nothing of it is left (or still printing) once this script has returned.
  trap 'kill $standin 2>/dev/null && wait $standin 2>/dev/null; true' EXIT
  sleep 0.5
fi
# The app runs in the background: a signal to this script is then handled at once (bash holds it
# while a program runs in the foreground) and passed on, and the app quits as if its window closed.
build/bench/ios/jobvane "${app_args[@]}" &
app=$!
trap 'kill -TERM $app 2>/dev/null || true' TERM INT HUP
# A wait ended by a signal returns early; the app is then still on its way out.
while :; do
  status=0
  wait $app || status=$?
  kill -0 $app 2>/dev/null || break
done
exit "$status"
