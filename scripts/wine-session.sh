#!/usr/bin/env bash
# Starts this display's Wine server and prepares the prefix ($WINEPREFIX), then runs the command given.
# Run inside xvfb-run: Wine binds its desktop to the display of the server's
# first process. Without a window manager Wine waits two seconds for one
# whenever a top-level window hides; unmanaged windows need no such wait.
# The first process is a small command, never an explicit wineboot: Wine already
# initialises the prefix for the first process of a server session, and a second
# init leaves a new prefix without its RPC service, so that every window test
# then waits about ten seconds for it. Under load Wine may fail to start even
# that command, and then the first test would be the server's first process:
# the settings are idempotent, so they are simply tried again until made.
# A crashing program must fail its test at once: Wine's crash dialog would
# hold it on the display until the test's timeout, and a killed debugger lets
# the run end as a pass.
# Usage: xvfb-run ... bash scripts/wine-session.sh COMMAND [ARGUMENT...]
wineserver -p >/dev/null 2>&1 </dev/null || true
for attempt in 1 2 3 4 5; do
  wine reg add "HKCU\Software\Wine\X11 Driver" /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 </dev/null &&
    wine reg add "HKCU\Software\Wine\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1 </dev/null && break
  echo "the first Wine process failed (attempt $attempt), starting it again" >&2
  sleep 1
done
exec "$@"
