#!/usr/bin/env bash
# Installs the Debian packages of the named tiers, and only those missing.
# It names the packages before it installs them; it needs root, or sudo.
#
#   bash scripts/install-deps.sh [TIER...]      (no tier: run build test)
#
#   run     what the program needs to run (Doxygen, the help compiler, the
#           libraries, fonts, xdg-utils for help and links, Xvfb for a
#           workbench without a display)
#   build   what building it needs (run included)
#   test    what `make test` uses besides (build included)
#   asan    `make asan`: the sanitizer runtimes (test included)
#   fuzz    `make fuzz`: clang and libFuzzer (build included)
#   cross   `make crosscheck`: the MinGW compiler, about 630 MB (build included)
#   images  scripts/make-images.sh: the picture sources and tools
set -euo pipefail

RUN=(
  doxygen fp-utils xdg-utils
  libqt5core5a libqt5gui5 libqt5widgets5 libqt5sql5-sqlite libqt5webenginewidgets5
  libpython3.11 libsqlite3-0 zlib1g libxcb1
  fonts-dejavu-core fonts-liberation2
  xvfb xauth
)
BUILD=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qtwebengine5-dev
  pybind11-dev python3-dev libpython3-dev
  zlib1g-dev libsqlite3-dev libxcb1-dev
  gettext
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
# extract_chmLib and 7z unpack the help files the tests build.
TEST=(x11-utils libchm-bin p7zip-full)
CLANG=(clang libclang-rt-14-dev)
CROSS=(g++-mingw-w64-x86-64)
IMAGES=(imagemagick librsvg2-bin famfamfam-flag-png tango-icon-theme fonts-dejavu-core)

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}

[ $# -gt 0 ] || set -- run build test
wanted=()
for tier in "$@"; do
  case "$tier" in
    run) wanted+=("${RUN[@]}") ;;
    build) wanted+=("${RUN[@]}" "${BUILD[@]}") ;;
    test) wanted+=("${RUN[@]}" "${BUILD[@]}" "${TEST[@]}") ;;
    asan) wanted+=("${RUN[@]}" "${BUILD[@]}" "${TEST[@]}" "${CLANG[@]}") ;;
    fuzz) wanted+=("${RUN[@]}" "${BUILD[@]}" "${CLANG[@]}") ;;
    cross) wanted+=("${RUN[@]}" "${BUILD[@]}" "${CROSS[@]}") ;;
    images) wanted+=("${IMAGES[@]}") ;;
    -h|--help) usage ;;
    *) echo "install-deps: unknown tier '$tier'" >&2; usage ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package of the tiers '$*' is installed."
  exit 0
fi

echo "install-deps: the tiers '$*' need these packages, which are missing:"
printf '  %s\n' "${missing[@]}"

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
  echo "install-deps: installing them through sudo."
else
  echo "install-deps: installing needs root, and this is user '$(id -un)' without sudo." >&2
  echo "install-deps: run this script as root, or install sudo, or install the packages above yourself." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
