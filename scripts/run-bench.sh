#!/usr/bin/env bash
# Runs every benchmark of the build; each prints its own ratios.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen KESTROM_BATCH=1
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
