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
  seeds=()
  [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds+=("fuzz/seeds/${name#fuzz_}")
  # The shipped samples and manual seed the translators and the splitter too.
  case "$name" in
    fuzz_dbase_translator) seeds+=(data/samples) ;;
    fuzz_splitter) seeds+=(data/temp) ;;
  esac
  echo "== $name ($secs s)"
  "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 "$corpus" "${seeds[@]}" || status=1
done
exit $status
