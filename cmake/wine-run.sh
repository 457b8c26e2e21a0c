#!/usr/bin/env bash
# Runs a test program under Wine. Under load, Wine now and then fails to start a
# process at all: it exits at once with status 1 and not a byte of output. Such a
# start is tried again (twice at most); any run that printed something, or that
# ends in another way, is the test's own result.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
  wine "$@" >"$output" 2>&1
  status=$?
  if [ "$status" -ne 1 ] || [ -s "$output" ] || [ "$attempt" -eq 3 ]; then
    break
  fi
  echo "wine-run: the program did not start (attempt $attempt), starting it again" >&2
done
cat "$output"
exit "$status"
