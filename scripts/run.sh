#!/usr/bin/env bash
# Sets up and builds the app, starts the stand-in back-end on 127.0.0.1:5080 (or the port --port
# gives) and opens the app against it. The app is the optimised build the benchmarks use (the bench
# preset), so CI builds exactly what this runs. A stand-in started here stops when the app closes;
# ending this script (Ctrl-C, SIGTERM, a closed terminal) ends the app as if its window closed, and
# the stand-in with it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
usage: scripts/run.sh [--port N] [--open-url LINK]

Installs what the build needs (Debian packages, through sudo unless run as root), builds the app
(the first build takes a while) and runs it against the stand-in back-end on 127.0.0.1:5080, or on
the port --port gives. A stand-in already running on that port is used as it is; a port another
program holds is refused. The app needs a graphical session.

  --port N         the port of 127.0.0.1 for the stand-in (1 to 65535; 5080 unless given)
  --open-url LINK  open a link of the app (the reset link the stand-in prints) in the app that
                   runs, or start the app with it
  -h, --help       show this and end
EOF
}

# The arguments are checked before anything is installed or built.
app_args=()
port=5080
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
    --port | --port=*)
      if [ "$1" = --port ]; then
        if [ $# -lt 2 ]; then
          echo "scripts/run.sh: --port needs a port number" >&2
          usage >&2
          exit 2
        fi
        port="$2"
        shift 2
      else
        port="${1#--port=}"
        shift
      fi
      if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ $((10#$port)) -lt 1 ] || [ $((10#$port)) -gt 65535 ]; then
        echo "scripts/run.sh: --port takes a port number from 1 to 65535, not '$port'" >&2
        usage >&2
        exit 2
      fi
      port=$((10#$port))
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

# What holds the port: "stand-in" when the stand-in back-end answers there (the first line of what
# it answers at its root address names it), "none" when nothing listens, and "other" for any other
# program, one that answers nothing within 3 s included.
port_holder() (
  exec 3<>"/dev/tcp/127.0.0.1/$port" || {
    echo none
    exit 0
  }
  printf 'GET / HTTP/1.0\r\nHost: 127.0.0.1:%s\r\n\r\n' "$port" >&3
  # The status line and a few headers come first; a program that talks without end is cut short.
  for _ in $(seq 50); do
    IFS= read -r -t 3 line <&3 || break
    if [ "${line%$'\r'}" = jobvane-standin ]; then
      echo stand-in
      exit 0
    fi
  done
  echo other
) 2>/dev/null

refuse_port() {
  local other=$((port < 65535 ? port + 1 : port - 1))
  echo "scripts/run.sh: 127.0.0.1:$port is taken by a program that is not the stand-in back-end." >&2
  echo "Choose another port with --port N, e.g. scripts/run.sh --port $other" >&2
  exit 1
}

# A port another program holds is said at once, before the long set-up and build; what holds it is
# looked at again once they are done.
holder="$(port_holder)" || true
[[ $holder == stand-in || $holder == none ]] || refuse_port

scripts/setup.sh
cmake --preset bench
cmake --build --preset bench -j "$(nproc)" --target jobvane jobvane-standin
holder="$(port_holder)" || true
case "$holder" in
  stand-in)
    # One already running (from an earlier run in another terminal) is used, so a reset link it
    # printed can be opened with --open-url in a second window. It holds the changes made since it
    # started, and runs on when this app closes.
    echo "Using the stand-in back-end already running on 127.0.0.1:$port (with the changes made since it started)."
    ;;
  none)
    build/bench/standin/jobvane-standin --port "$port" &
    standin=$!
    # Waited for, so nothing of it is left (or still printing) once this script has returned.
    trap 'kill $standin 2>/dev/null && wait $standin 2>/dev/null; true' EXIT
    # The app starts once the stand-in answers; a stand-in that could not take the port has ended.
    for _ in $(seq 100); do
      holder="$(port_holder)" || true
      [ "$holder" != stand-in ] || break
      kill -0 $standin 2>/dev/null || refuse_port
      sleep 0.1
    done
    if [ "$holder" != stand-in ]; then
      echo "scripts/run.sh: the stand-in back-end did not answer on 127.0.0.1:$port" >&2
      exit 1
    fi
    ;;
  *)
    refuse_port
    ;;
esac
# The app runs in the background: a signal to this script is then handled at once (bash holds it
# while a program runs in the foreground) and passed on, and the app quits as if its window closed.
build/bench/ios/jobvane --base-address "http://127.0.0.1:$port/api/" "${app_args[@]}" &
app=$!
trap 'kill -TERM $app 2>/dev/null || true' TERM INT HUP
# A wait ended by a signal returns early; the app is then still on its way out.
while :; do
  status=0
  wait $app || status=$?
  kill -0 $app 2>/dev/null || break
done
exit "$status"
