#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and
# runs each on a copy of its seed corpus (fuzz/corpus/<target without fuzz_>) for a fixed time.
# A crash, a sanitizer report, a leak or a hang fails the run and prints the reproducer.
#   BUILD_DIR     build folder (default: build-fuzz)
#   FUZZ_SECONDS  seconds per target (default: 20)
#   FUZZ_JOBS     compile jobs (default: all cores)
#   FUZZ_KEEP_BUILD  set to keep the build folder afterwards (it is removed by default)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
JOBS="${FUZZ_JOBS:-$(nproc)}"
TARGETS=(table_reader chart_reader version_lists templates bundles prefs script user_song)

# shellcheck disable=SC2086
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCHMARKS=OFF -DGAME_BUILD_TOOLS=OFF ${CMAKE_ARGS:-} > /dev/null
# Only the fuzz targets and the libraries they link.
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzzers

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1"

failed=()
summary=()
for target in "${TARGETS[@]}"; do
  seeds="$ROOT/fuzz/corpus/$target"
  grown="$WORK/$target"
  mkdir -p "$grown" "$WORK/crash-$target"
  log="$WORK/$target.log"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  # New inputs go to the first folder (a scratch copy); the seeds in the repository stay as they are.
  if "$BUILD_DIR/bin/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$WORK/crash-$target/" "$grown" "$seeds" > "$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    summary+=("$target: ${runs:-?} executions in ${SECONDS_EACH}s")
  else
    failed+=("$target")
    echo "fuzz: $target FAILED"
    grep -v '^#[0-9]' "$log" | tail -60
    for reproducer in "$WORK/crash-$target"/*; do
      [[ -f "$reproducer" ]] || continue
      echo "fuzz: reproducer $(basename "$reproducer") ($(stat -c %s "$reproducer") bytes), base64:"
      base64 -w 120 "$reproducer" | head -200
      echo "fuzz: replay with: echo '<base64>' | base64 -d > input && $BUILD_DIR/bin/fuzz_$target input"
    done
  fi
done

echo "fuzz: executions per target"
printf '  %s\n' "${summary[@]}"
if [[ -z "${FUZZ_KEEP_BUILD:-}" ]]; then rm -rf "$BUILD_DIR"; fi
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
