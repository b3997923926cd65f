#!/usr/bin/env bash
# Runs each libFuzzer target of the fuzz build for a bounded time.
set -euo pipefail
build=${1:-build-fuzz}
secs=${2:-60}
status=0
for f in "$build"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  echo "== $name ($secs s)"
  if [ -d "$seeds" ]; then
    "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 "$corpus" "$seeds" || status=1
  else
    "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 "$corpus" || status=1
  fi
done
exit $status
