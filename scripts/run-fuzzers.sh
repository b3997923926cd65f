#!/usr/bin/env bash
# Runs each libFuzzer target of the fuzz build for a bounded time, with
# inputs up to the size its real input reaches and a per-input time limit
# that a quadratic path over such an input overruns.
set -euo pipefail
build=${1:-build-fuzz}
secs=${2:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
# The embedded interpreter's and Qt's one-time allocations are no finding.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
# The targets that write files (split pages, project files, favourites, a
# database) write them into memory: on a disk every save's sync would cost
# more than the reading under test.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
large="$build/large-seeds"
python3 "$here/fuzz/make_large_seeds.py" "$large"
status=0
for f in "$build"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  target=${name#fuzz_}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$target" ] && seeds+=("fuzz/seeds/$target")
  [ -d "$large/$target" ] && seeds+=("$large/$target")
  # Shipped samples, the manual, the catalogue sources and other targets' seeds
  # serve as seeds too.
  case "$target" in
    dbase_translator) seeds+=(data/samples) ;;
    splitter) seeds+=(data/temp) ;;
    splitterfiles) seeds+=(data/temp fuzz/seeds/splitter) ;;
    sourcefile) seeds+=(data/samples fuzz/seeds/dbase_translator) ;;
    # The fixture catalogues, compiled and as sources.
    cataloguedocument) seeds+=(fuzz/seeds/mofile data/locales/en_us) ;;
    doxyinclude|doxyfileproduct) seeds+=(fuzz/seeds/doxyfile) ;;
  esac
  max_len=$((1024 * 1024))
  extra=()
  case "$target" in
    # Prints the whole source and a dialog per parse error.
    doxyfileproduct) extra+=(-close_fd_mask=3) ;;
    # Prints a message for every name it skips.
    guifiles) extra+=(-close_fd_mask=1) ;;
  esac
  echo "== $name ($secs s, max_len $max_len)"
  # Energy scaled by execution time: the 1 MB inputs stay in the corpus and
  # are mutated, but no longer take nearly every run.
  "$f" -max_total_time="$secs" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
    -entropic_scale_per_exec_time=1 "${extra[@]}" \
    "$corpus" "${seeds[@]}" || status=1
done
exit $status
