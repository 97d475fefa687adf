#!/usr/bin/env bash
# Installs what is missing, builds and starts one edition (default: formula) on its shipped database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "build/bin/${1:-formula}"
