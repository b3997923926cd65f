#!/usr/bin/env bash
# Entry of the README's two commands on a fresh Debian 12 machine: brings
# make when it is missing; each make target then installs its own tier of
# packages (scripts/install-deps.sh) before it builds.
#   bash scripts/dev.sh run    build and start the workbench
#   bash scripts/dev.sh test   build and run every test headless
set -euo pipefail
cd "$(dirname "$0")/.."
command -v make >/dev/null || bash scripts/install-deps.sh build
exec make "${1:-run}"
