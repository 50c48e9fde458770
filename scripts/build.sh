#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/program):
# the targets named (scripts/build.sh sorvik makedb), else all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/setup.sh"
launcher=()
# A compiler cache, when the machine has one, makes rebuilds of other
# checkouts cheap; paths are taken relative to the checkout.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=()
if [ "$#" -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build build "${targets[@]}" -- -j"$(nproc)"
