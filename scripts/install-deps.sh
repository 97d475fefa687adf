#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Skips apt entirely when everything is already there.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
      qt6-base-dev libqt6sql6-sqlite libgl1-mesa-dev
      libxlsxwriter-dev sqlite3 libsqlite3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth fonts-noto-cjk
      qt6-translations-l10n xdg-utils unzip)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
