#!/usr/bin/env bash
# Starts the workbench. Without a display it runs once under Xvfb in batch
# mode and saves a screenshot of the main window into the build folder.
set -euo pipefail
build=${1:-build}
cd "$build"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./kestrom --gui
fi
shot="$(pwd)/screenshot.png"
echo "No display: running the workbench once under Xvfb in batch mode."
KESTROM_BATCH=1 KESTROM_SCREENSHOT="$shot" xvfb-run -a ./kestrom --gui
echo "Screenshot of the main window: $shot"
