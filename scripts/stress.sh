#!/usr/bin/env bash
# Random-event stress run of the headless app under the sanitizers: scripts/stress.sh [EVENTS] [SEED]
# (defaults 20000 and 1; the other options are in scripts/stress.py). Builds the asan configuration
# where its sources changed, then prints what the run reached and every crash, sanitizer report or
# hang, with the script that plays it again. The exit status is non-zero when a problem was found.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! log=$(./scripts/build.sh asan 2>&1); then
  echo "$log" >&2
  exit 1
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
exec python3 scripts/stress.py "$@"
