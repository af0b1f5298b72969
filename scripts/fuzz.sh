#!/usr/bin/env bash
# Builds the fuzz targets of the programs' file readers (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each on its seed corpus and dictionary.
#
#   scripts/fuzz.sh                         every target for its short fixed number of runs (CI)
#   scripts/fuzz.sh --time SECONDS [T...]   each target for that long (--runs N to stop earlier)
#   scripts/fuzz.sh --parallel ...          the targets side by side, one process each
#
# Targets T: message matrix vector parameters data results document (all when none is named). The
# inputs a run finds go to build/fuzz/corpus/<target> (the seeds in fuzz/corpus stay as they are),
# a crash, leak or sanitizer report to build/fuzz/findings/<target>-*, the log to
# build/fuzz/logs/<target>.log.
# The exit code is non-zero when any target reported a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

# Short runs: about ten seconds each on the CI machine.
declare -A CI_RUNS=([message]=40000 [matrix]=12000 [vector]=60000 [parameters]=80000 [data]=25000 [results]=20000 [document]=8000)
declare -A DICTS=([message]=message [matrix]=matrix [vector]=matrix [parameters]=parameters [data]=data [results]=results [document]=document)
ALL=(message matrix vector parameters data results document)

seconds=""
runs=""
parallel=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --parallel) parallel=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) if [ -z "${DICTS[$1]:-}" ]; then echo "unknown target: $1" >&2; exit 2; fi
       targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${ALL[@]}")

# Absolute paths: the message target works inside its own scratch folder.
root="$PWD"
build="$root/build/fuzz"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPAVELTO_FUZZ=ON -DPAVELTO_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

# Every input is written as a file: a memory file system keeps that quick.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
mkdir -p "$build/findings" "$build/logs"

run_target() {
  local t="$1" limit=()
  local corpus="$build/corpus/$t" log="$build/logs/$t.log"
  mkdir -p "$corpus"
  if [ -n "$seconds" ]; then
    limit=(-max_total_time="$seconds")
    [ -z "$runs" ] || limit+=(-runs="$runs")
  else
    limit=(-runs="${runs:-${CI_RUNS[$t]}}")
  fi
  # The first folder takes the new inputs; the seeds are only read.
  "$build/fuzz/fuzz_$t" "${limit[@]}" -timeout=20 -dict="$root/fuzz/dict/${DICTS[$t]}.dict" \
    -artifact_prefix="$build/findings/$t-" -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1
}

summary() {
  local t="$1" code="$2" log="$build/logs/$1.log"
  local done_line stats
  done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)"
  stats="$(grep -E '^stat::number_of_executed_units' "$log" | tail -1 | sed 's/.*: *//' || true)"
  if [ "$code" -eq 0 ]; then
    echo "fuzz $t: ok, ${stats:-?} executions; ${done_line:-no final line}"
  else
    echo "fuzz $t: FINDING (exit $code), see $log"
    grep -E 'ERROR|SUMMARY|broken promise|runtime error' "$log" | head -5 || true
  fi
}

status=0
if [ "$parallel" -eq 1 ]; then
  declare -A pids=()
  for t in "${targets[@]}"; do run_target "$t" & pids[$t]=$!; done
  for t in "${targets[@]}"; do
    code=0; wait "${pids[$t]}" || code=$?
    summary "$t" "$code"; [ "$code" -eq 0 ] || status=1
  done
else
  for t in "${targets[@]}"; do
    code=0; run_target "$t" || code=$?
    summary "$t" "$code"; [ "$code" -eq 0 ] || status=1
  done
fi
exit $status
