#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it in a window. Extra arguments go to the
# app (for example --size 1080x1920).
#   scripts/run.sh --web [PORT]   builds the browser version instead and serves its page on
#                                 localhost (default port 8080), printing its address.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --web ]; then
  ./scripts/build-web.sh release
  exec node web/tests/serve.mjs build/web/site "${2:-8080}"
fi
./scripts/install-deps.sh
./scripts/build.sh release
exec ./build/release/grammatica "$@"
