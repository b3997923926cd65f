#!/usr/bin/env bash
# Runs every test headless. Xvfb gives the few tests that need a real X
# server (the web view) a display; the rest draw offscreen. Tests named
# crosscheck need the MinGW compiler: `make crosscheck` runs them.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
export KESTROM_BATCH=1
exec xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir "$build" --output-on-failure -E crosscheck -j "$(nproc)"
