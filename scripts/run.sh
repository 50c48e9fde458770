#!/usr/bin/env bash
# Installs what is missing, builds, makes the delivered database when the
# program folder has neither database nor key (printing the initial password of "超级用户"
# once), and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what runs here: the program and the database maker, not the tests.
scripts/build.sh sorvik makedb
# Only a fresh program folder gets a new database: with either file there
# the program starts and says what is missing, so the key of an
# installation (which reads its backups) is never replaced.
if [ ! -e build/program/data/dorv.vqd ] && [ ! -e build/program/data/dorv.key ]; then
  build/makedb build/program
fi
# The manual that "软件帮助" opens, kept current with the source.
cp docs/readme.htm build/program/readme.htm
exec build/program/sorvik "$@"
