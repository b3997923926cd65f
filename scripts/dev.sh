#!/usr/bin/env bash
# Entry of the README's two commands: installs what a fresh Debian 12 machine
# lacks for the target (make and cmake included), then runs the make target.
#   bash scripts/dev.sh run    build and start the workbench
#   bash scripts/dev.sh test   build and run every test headless
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-run}
case "$target" in
  test) tier=test ;;
  asan) tier=asan ;;
  fuzz) tier=fuzz ;;
  crosscheck) tier=cross ;;
  *) tier=build ;;
esac
bash scripts/install-deps.sh "$tier"
exec make "$target"
