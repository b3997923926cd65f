#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the workbench need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5svg5-dev qtwebengine5-dev
  pybind11-dev python3-dev libpython3-dev
  zlib1g-dev libsqlite3-dev libxcb1-dev
  gettext
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-liberation2
  fp-utils doxygen libchm-bin librsvg2-bin
  g++-mingw-w64-x86-64
  famfamfam-flag-png tango-icon-theme
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
