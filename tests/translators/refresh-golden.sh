#!/bin/sh
# Rewrites tests/translators/golden/*/expected.txt from the current
# translators. Usage: tests/translators/refresh-golden.sh <build dir>
# Then review `git diff tests/translators/golden` like code.
set -e
build=${1:-build}
ninja -C "$build" translators_golden_test
KESTROM_REFRESH_GOLDEN=1 QT_QPA_PLATFORM=offscreen KESTROM_BATCH=1 "$build/translators_golden_test" >/dev/null
git --no-pager diff --stat -- "$(dirname "$0")/golden"
