#!/usr/bin/env bash
# Installs what is missing, builds, makes the delivered database when the
# program folder has none (printing the initial password of "超级用户"
# once), and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ ! -f build/program/data/dorv.vqd ]; then
  build/makedb build/program
fi
exec build/program/sorvik "$@"
