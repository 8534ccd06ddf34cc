#!/usr/bin/env bash
# Writes the expected text dumps of tests/expected/ again from the app as it is now. Run it only
# after a reviewed change of layout, then read the difference of the files before keeping it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh debug
GRAMMATICA_UPDATE_EXPECTED=1 build/debug/grammatica_tests --gtest_filter='GoldenDump.*'
git status --short -- tests/expected
