#!/usr/bin/env bash
# Entry of the README's two commands: installs what a fresh Debian 12 machine
# lacks (make and cmake included), then runs the make target.
#   bash scripts/dev.sh run    build and start the workbench
#   bash scripts/dev.sh test   build and run every test headless
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
exec make "${1:-run}"
