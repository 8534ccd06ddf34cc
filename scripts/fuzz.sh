#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build/fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), writes their seeds from the shipped content and runs them:
#   scripts/fuzz.sh TARGET SECONDS     TARGET: tables, html, exercise, exercise-views, exercise-grown,
#                                      textfield, svg or all
# Each target runs SECONDS seconds on its corpus (build/fuzz/corpus/TARGET, which grows from run
# to run) and its seeds (build/fuzz/seeds/TARGET); a line per target gives the runs done, the runs
# a second and the crashes. A crash, a sanitizer report, a leak or an input that runs longer than
# 10 seconds (30 for a grown file) stops the target and leaves the input that reproduces it in build/fuzz/crashes/TARGET;
# the script then exits with 1. Replay an input with: build/fuzz/fuzz-TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(tables html exercise exercise-views exercise-grown textfield svg)
usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: ${all_targets[*]} or all)" >&2
  exit 2
}
[ $# -eq 2 ] || usage
case "$2" in '' | *[!0-9]*) usage ;; esac
seconds="$2"
if [ "$1" = all ]; then
  targets=("${all_targets[@]}")
else
  targets=()
  for t in "${all_targets[@]}"; do [ "$t" = "$1" ] && targets=("$t"); done
  [ ${#targets[@]} -eq 1 ] || usage
fi

# clang, and libclang-rt-14-dev for libFuzzer's runtime (libclang_rt.fuzzer-x86_64.a).
./scripts/install-deps.sh clang libclang-rt-14-dev

build=build/fuzz
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# -O1 keeps the runs fast and the stacks readable.
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DGRAMMATICA_FUZZ=ON -DGRAMMATICA_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz -j "$(nproc)"

rm -rf "$build/seeds"
"$build/fuzz-seeds" . "$build/seeds"

# fontconfig keeps its configuration for the whole process, by design (as in the tests).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t" crashes="$build/crashes/$t" log="$build/logs/$t.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  # A grown file plays megabytes of content under the sanitizers, ten times slower than the app.
  timeout=10
  [ "$t" = exercise-grown ] && timeout=30
  options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
  dict="fuzz/$t.dict"
  case "$t" in exercise-views | exercise-grown) dict=fuzz/exercise.dict ;; esac
  [ -f "$dict" ] && options+=(-dict="$dict")
  # The views targets play files of 4 KB at most; the grown one grows them past that.
  case "$t" in exercise-views | exercise-grown) options+=(-max_len=4096) ;; esac
  before=$(find "$crashes" -type f | wc -l)
  echo "== $t: $seconds s (log: $log)"
  status=0
  "$build/fuzz-$t" "${options[@]}" "$corpus" "$build/seeds/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(($(find "$crashes" -type f | wc -l) - before))
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
  line="$t: ${runs:-?} runs, ${speed:-?} exec/s, $found crashes"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    line="$line (inputs in $crashes/)"
    grep -E -m 12 "ERROR:|SUMMARY:|fuzz check failed|runtime error|^    #[0-9] " "$log" || true
  fi
  echo "$line"
  summary+=("$line")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
