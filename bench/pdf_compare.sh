#!/usr/bin/env bash
# trfconv pdf beside the classic text-to-PDF pipeline, on the same report:
#   ours:      trfconv pdf REPORT OUT.pdf (the pages as the screen draws them)
#   yardstick: enscript -f Courier8 -L 60 | ps2pdf on the report's text (trfconv text)
# Prints the page counts, the fastest of --repeat runs of each (wall seconds),
# the file sizes and both ratios (goals: time <= 1, size <= 2), then the time
# of trfconv pdf on a report of about 100 pages (goal: under a second).
#
#   bench/pdf_compare.sh [--lines N] [--repeat N] [--build DIR]
#     --lines N    lines of the generated report (40000: about 1,000 pages)
#     --repeat N   runs of each command; the fastest counts (3)
#     --build DIR  build folder with samplegen and trfconv (build); built when missing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lines=40000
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

need_packages=()
command -v enscript >/dev/null || need_packages+=(enscript)
command -v ps2pdf >/dev/null || need_packages+=(ghostscript)
command -v pdfinfo >/dev/null || need_packages+=(poppler-utils)
command -v bc >/dev/null || need_packages+=(bc)
if [ ${#need_packages[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need_packages[@]}" >/dev/null
fi

samplegen="$build/tools/samplegen/samplegen"
trfconv="$build/tools/trfconv/trfconv"
if [ ! -x "$samplegen" ] || [ ! -x "$trfconv" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target samplegen trfconv
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolv-pdf-compare-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export LC_ALL=C.UTF-8

# The fastest of $repeat runs of "$@", in seconds.
fastest() {
  local best="" i start end t
  for ((i = 0; i < repeat; i++)); do
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

"$samplegen" report "$scratch/r.trf" --lines "$lines" >/dev/null
"$trfconv" text "$scratch/r.trf" "$scratch/r.txt" --no-printer

ours() { "$trfconv" pdf "$scratch/r.trf" "$scratch/ours.pdf" --no-printer; }
classic() { enscript -q -f Courier8 -L 60 -p - "$scratch/r.txt" | ps2pdf - "$scratch/classic.pdf"; }
t_ours=$(fastest ours)
t_classic=$(fastest classic)
s_ours=$(stat -c %s "$scratch/ours.pdf")
s_classic=$(stat -c %s "$scratch/classic.pdf")
printf '%-10s %6s pages %8s s %10s bytes\n' "trfconv" "$(pages "$scratch/ours.pdf")" "$t_ours" "$s_ours"
printf '%-10s %6s pages %8s s %10s bytes\n' "enscript" "$(pages "$scratch/classic.pdf")" "$t_classic" "$s_classic"
printf 'time ratio %.2f (goal <= 1)   size ratio %.2f (goal <= 2)\n' \
  "$(echo "$t_ours / $t_classic" | bc -l)" "$(echo "$s_ours / $s_classic" | bc -l)"

"$samplegen" report "$scratch/small.trf" --lines $((lines / 10)) >/dev/null
small() { "$trfconv" pdf "$scratch/small.trf" "$scratch/small.pdf" --no-printer; }
t_small=$(fastest small)
printf 'trfconv pdf, %s pages: %s s (goal < 1)\n' "$(pages "$scratch/small.pdf")" "$t_small"
