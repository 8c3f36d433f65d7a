#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked keyring, so the credential store
# has a real secret service to talk to. Without dbus-run-session the command runs as it is.
# Inside the keyring session JOBVANE_REQUIRE_KEYRING=1 tells the credential store tests that a
# silent secret service is a failure, not a reason to skip.
set -euo pipefail
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
  exec "$@"
fi
exec dbus-run-session -- bash -c '
  if echo -n "jobvane-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
    export JOBVANE_REQUIRE_KEYRING=1
  fi
  exec "$@"' bash "$@"
