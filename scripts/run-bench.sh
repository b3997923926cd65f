#!/usr/bin/env bash
# Runs every benchmark of the build; each prints its own ratios.
set -euo pipefail
build=${1:-build}
export KESTROM_BATCH=1
# The start is measured as a user pays for it, on a display: the X server
# of the session, else a virtual one. The other benchmarks draw offscreen.
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null; then
  onDisplay=()
else
  onDisplay=(xvfb-run -a -s "-screen 0 1920x1200x24")
fi
status=0
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    bench_mainwindow_start) "${onDisplay[@]}" "$b" || status=1 ;;
    *) QT_QPA_PLATFORM=offscreen "$b" || status=1 ;;
  esac
done
# Every benchmark runs; the status says whether any missed its aim.
exit $status
