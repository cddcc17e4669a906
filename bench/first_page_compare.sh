#!/usr/bin/env bash
# The viewer's first page of a large report beside the whole layout of it:
#   viewer_first_page (the program started on the report, ended as soon as its
#   first page is on the screen) beside `trfconv info` (lays every page out)
#   on a samplegen report of 1,000,000 lines. Goals: a ratio of at most 0.5,
#   and the first page within 1.2 s.
#
#   bench/first_page_compare.sh [--lines N] [--repeat N] [--build DIR]
#     --lines N    lines of the generated report (1000000)
#     --repeat N   runs of each command, taken in turns; the fastest counts (3)
#     --build DIR  build folder with samplegen, trfconv and viewer_first_page (build)
# Without a display the viewer draws on Qt's offscreen platform. Scratch files
# go to $TMPDIR (else /tmp) and are removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lines=1000000
repeat=3
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    *) sed -n '2,13p' "$0" >&2; exit 2 ;;
  esac
done
[ -x /usr/bin/time ] || { echo "hace falta /usr/bin/time (paquete time)" >&2; exit 1; }

samplegen="$build/tools/samplegen/samplegen"
trfconv="$build/tools/trfconv/trfconv"
viewer="$build/bench/viewer_first_page"
if [ ! -x "$samplegen" ] || [ ! -x "$trfconv" ] || [ ! -x "$viewer" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target samplegen trfconv viewer_first_page
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolv-first-page-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export LC_ALL=C
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

report="$scratch/informe.trf"
"$samplegen" report "$report" --lines "$lines"

# Seconds of one run, after a sync so no earlier writes hold it up.
run() {
  sync
  /usr/bin/time -f "%e" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/stderr" || {
    echo "falló: $*" >&2; cat "$scratch/stderr" >&2; exit 1; }
  cat "$scratch/time"
}
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

first="" whole=""
for ((i = 0; i < repeat; i++)); do
  first=$(smaller "$(run "$viewer" "$report")" "$first")
  whole=$(smaller "$(run "$trfconv" info "$report" --no-printer)" "$whole")
done
echo "== report: $lines lines, $(stat -c %s "$report") bytes"
echo "viewer first page:       $first s (goal: at most 1.2 s)"
echo "trfconv info:            $whole s"
echo "first page / layout:     $(awk -v a="$first" -v b="$whole" \
  'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }') (goal: at most 0.5)"
