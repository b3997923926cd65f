#!/usr/bin/env bash
# Starts the workbench. Without a display it runs once under Xvfb in batch
# mode and saves a screenshot of the main window into the build folder.
set -euo pipefail
build=${1:-build}
cd "$build"
# The workbench refuses to start without the Doxygen and help compiler
# locations; take them from the installed tools unless the user set them.
: "${DOXYGEN_PATH:=$(dirname "$(command -v doxygen)")}"
: "${DOXYHHC_PATH:=$(dirname "$(command -v chmcmd)")}"
export DOXYGEN_PATH DOXYHHC_PATH
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./kestrom --gui
fi
shot="$(pwd)/screenshot.png"
echo "No display: running the workbench once under Xvfb in batch mode."
KESTROM_BATCH=1 KESTROM_SCREENSHOT="$shot" xvfb-run -a ./kestrom --gui
echo "Screenshot of the main window: $shot"
