#!/usr/bin/env bash
# Installs what is missing, builds, and runs the solver on the shipped example in a scratch
# folder (build/example-run), where its result files are left.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh default

run="build/example-run"
rm -rf "$run"
mkdir -p "$run"
cp examples/* "$run/"
cd "$run"
set +e
../default/bin/Dravon 9 0 sample1 sample1 </dev/null
code=$?
set -e
echo "Dravon exit code: $code"
ls -l
exit $code
