#!/usr/bin/env bash
# Builds the optimised app and prints the navigation benchmark's figures.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release >/dev/null
cmake --build build/release --target grammatica_bench >/dev/null
exec ./build/release/grammatica_bench
