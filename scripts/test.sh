#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The tests' temporary folders lie under a path with a blank, a digit and Chinese characters, as a
# user's may: a test that reads meaning into a folder's name fails here, not on a user's machine.
export TMPDIR="$PWD/build/临时 目录 2"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
cd build && ctest --output-on-failure -j "$(nproc)"
