#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in three configurations: a plain debug
# build, one with AddressSanitizer and UndefinedBehaviorSanitizer, and a packager's Release build
# (-O3), each with warnings as errors. Also checks the code style
# runs a random-input stress run of the headless app, each fuzz target a few seconds, the
# content check on the shipped course, and the browser build's tests in headless Chromium.
#   scripts/test.sh          everything (what CI runs)
#   scripts/test.sh --quick  the debug build and its tests alone, for the inner loop
# The random runs scale with the machine: 20,000 stress events and one second of each fuzz
# target per core (at least two), so that a small machine stays within CI's time.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
./scripts/install-deps.sh
cores=$(nproc)

echo "== code style"
# Files deleted in the working tree but still in the index are left out.
mapfile -t sources < <(git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

# Leaks are checked too; fontconfig's own process-long allocations are the one known exception.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configs=(debug asan packaged)
[ "$quick" = 1 ] && configs=(debug)
for config in "${configs[@]}"; do
  echo "== $config build"
  ./scripts/build.sh "$config"
  echo "== $config tests"
  ctest --test-dir "build/$config" --output-on-failure -j "$cores"
done
if [ "$quick" = 1 ]; then
  echo "== debug tests passed (quick run)"
  exit 0
fi
events=$((20000 * (cores > 2 ? cores : 2)))
seconds=$((cores < 5 ? cores > 2 ? cores : 2 : 5))
echo "== stress run of the headless app: $events events"
./scripts/stress.sh "$events" 1
echo "== fuzz targets, $seconds s each"
./scripts/fuzz.sh all "$seconds"
echo "== content check of the shipped course"
./build/debug/grammatica --check-content
echo "== browser build"
./scripts/install-deps.sh chromium
./scripts/build-web.sh release
echo "== browser against the desktop build: the headless scripts in headless Chromium"
node web/tests/parity.mjs build/debug/grammatica build/web/test-site build/web/parity
echo "== browser: a rule of each kind played by touch, the live page by touch, offline"
node web/tests/play.mjs build/web/test-site
node web/tests/touch.mjs build/web/test-site
echo "== browser: the service worker's install and activation"
node web/tests/sw.mjs build/web/site

echo "== all tests passed"
