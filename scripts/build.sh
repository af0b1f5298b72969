#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [default|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-default}"
case "$config" in
  default) extra=() ;;
  sanitize) extra=(-DPAVELTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" -G Ninja "${extra[@]}" >/dev/null
cmake --build "build/$config"
