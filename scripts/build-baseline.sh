#!/usr/bin/env bash
# Builds the solver of an earlier commit beside the current one, for side-by-side runs of the
# benchmarks: scripts/build-baseline.sh [COMMIT [DIR]] (default 24212d7, the solver whose sweeps
# stop before they converge, into build/baseline). The commit is checked out in a temporary git
# worktree, its Dravon built alone (no tests) and copied with its message file to DIR/bin; the
# worktree goes again, so that the repository keeps no trace of it.
set -euo pipefail
cd "$(dirname "$0")/.."

commit="${1:-24212d7}"
out="$(realpath -m "${2:-build/baseline}")"
source_dir="$(mktemp -d)/src"
cleanup() {
  git worktree remove --force "$source_dir" 2>/dev/null || true
  rm -rf "$(dirname "$source_dir")"
}
trap cleanup EXIT

git worktree add --detach "$source_dir" "$commit" >/dev/null
cmake -S "$source_dir" -B "$out/build" -G Ninja -DPAVELTO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out/build" -j "${JOBS:-8}" --target Dravon
mkdir -p "$out/bin"
cp "$out/build/bin/Dravon" "$out/bin/Dravon"
cp "$source_dir/examples/message.err" "$out/bin/message.err"
# The build tree names the removed worktree: it is of no further use.
rm -rf "$out/build"
echo "baseline Dravon of $commit: $out/bin/Dravon"
