#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it in a window. Extra arguments go to the
# app (for example --size 1080x1920).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release
exec ./build/release/grammatica "$@"
