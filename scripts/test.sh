#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitized configuration and runs every test
# suite in both, then runs the fuzz targets of the file readers for a short fixed number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for config in default sanitize; do
  scripts/build.sh "$config"
  echo "== tests ($config)"
  ctest --test-dir "build/$config" --output-on-failure -j "$jobs"
done

echo "== fuzzing the readers (short runs)"
scripts/fuzz.sh
