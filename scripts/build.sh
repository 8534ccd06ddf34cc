#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [debug|asan|release|packaged]
# (packaged: the optimisation a packager's plain Release build uses, -O3). Warnings are errors
# in each.
set -euo pipefail
cd "$(dirname "$0")/.."
config="${1:-release}"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  debug) flags=(-DCMAKE_BUILD_TYPE=Debug) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DGRAMMATICA_SANITIZE=ON) ;;
  packaged) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown configuration $config" >&2; exit 2 ;;
esac
# Configured every time: a configure step that failed earlier (a library missing) leaves a cache
# without a build file behind, and re-running it is cheap.
cmake -S . -B "build/$config" "${generator[@]}" "${flags[@]}" -DGRAMMATICA_WERROR=ON >/dev/null
cmake --build "build/$config" -j "$(nproc)"
