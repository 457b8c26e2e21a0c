#!/usr/bin/env bash
# Runs a test program under Wine, starting it again only when it provably never started.
# Under load, Wine now and then fails to start a process at all (about one
# start in a few hundred). Every test program's main first writes the file
# named in TAVREN_TEST_START_MARKER (tests/support/test_main.cpp): a run that
# leaves it empty never reached the program, so it is started again, a few
# times with a short pause. A run that wrote it is the test's own result,
# whatever its status or output. The output is not held back: it streams out
# as it comes, so a run ended by a timeout still shows how far it got.
attempts=5
marker=$(mktemp)
trap 'rm -f "$marker"' EXIT
export TAVREN_TEST_START_MARKER=$marker
for attempt in $(seq "$attempts"); do
  : >"$marker"
  wine "$@"
  status=$?
  if [ -s "$marker" ]; then
    exit "$status"
  fi
  echo "wine-run: $1 did not start (attempt $attempt of $attempts, status $status)" >&2
  [ "$attempt" -eq "$attempts" ] || sleep "0.$attempt"
done
# A status 0 without a start is still a failure.
[ "$status" -ne 0 ] || status=1
exit "$status"
