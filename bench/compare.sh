#!/usr/bin/env bash
# Our times beside the standard tools on the same inputs, as ratios, in one run:
#   trfconv text   beside GNU pr and enscript, on a text of 1,000,000 lines;
#   trfconv info   (lays a report out into its work file) beside dd writing the
#                  same number of work-file bytes (records x 272): the I/O limit;
#   the peak resident memory of trfconv info on that report (goal: under 64 MB);
#   trfconv find of a word that is not there beside trfconv info, on a report of
#                  about 1,000,000 text cells (goal: at most 1.3).
#
#   bench/compare.sh [--size MB | --gb] [--lines N] [--repeat N] [--build DIR]
#     --size MB    size of the generated report (200)
#     --gb         a 1 GB report (its work file takes about 13 GB of disk)
#     --lines N    lines of the text file (1000000)
#     --repeat N   runs of each command; the fastest counts (3)
#     --build DIR  build folder with samplegen and trfconv (build); built when missing
# Scratch files go to $TMPDIR (else /tmp) and are removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

size_mb=200
lines=1000000
repeat=3
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size_mb=$2; shift 2 ;;
    --gb) size_mb=1024; shift ;;
    --lines) lines=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    *) sed -n '2,16p' "$0" >&2; exit 2 ;;
  esac
done

need_packages=()
command -v enscript >/dev/null || need_packages+=(enscript)
[ -x /usr/bin/time ] || need_packages+=(time)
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

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolv-compare-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# trfconv lays its work file out under $TMPDIR: the same disk as dd's file.
export TMPDIR="$scratch"
export LC_ALL=C

# Runs a command with its output to a file, $repeat times, after a sync so no
# earlier writes hold it up; prints "seconds peak-kB" of the fastest run.
measure() {
  local out=$1; shift
  local best="" i
  for ((i = 0; i < repeat; i++)); do
    sync
    /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >"$out" 2>"$scratch/stderr" || {
      echo "falló: $*" >&2; cat "$scratch/stderr" >&2; exit 1; }
    if [ -z "$best" ] || awk -v a="$(cat "$scratch/time")" -v b="$best" \
        'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
      best=$(cat "$scratch/time")
    fi
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
rate() { awk -v bytes="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", bytes / s / 1e6; else print "-" }'; }
seconds() { echo "${1%% *}"; }
kilobytes() { echo "${1##* }"; }

echo "== text: $lines lines"
text="$scratch/lines.txt"
"$samplegen" text "$text" --lines "$lines"
cat "$text" >/dev/null  # every tool starts from the page cache
text_bytes=$(stat -c %s "$text")
ours=$(measure "$scratch/stdout" "$trfconv" text "$text" "$scratch/ours.txt" --no-printer)
pr_run=$(measure "$scratch/pr.txt" pr "$text")
ens_run=$(measure "$scratch/stdout" enscript -q -p "$scratch/enscript.ps" "$text")
for run in "trfconv text|$ours" "pr|$pr_run" "enscript|$ens_run"; do
  t=$(seconds "${run#*|}")
  printf '%-22s %8s s  %6s MB/s\n' "${run%%|*}" "$t" "$(rate "$text_bytes" "$t")"
done
echo "trfconv text / pr:       $(ratio "$(seconds "$ours")" "$(seconds "$pr_run")")"
echo "trfconv text / enscript: $(ratio "$(seconds "$ours")" "$(seconds "$ens_run")")"
rm -f "$scratch"/ours.txt "$scratch"/pr.txt "$scratch"/enscript.ps

echo
echo "== report: about $size_mb MB"
report="$scratch/big.trf"
# The sales report takes about 113.6 bytes a client row.
"$samplegen" report "$report" --lines $(( size_mb * 1048576 * 10 / 1136 ))
cat "$report" >/dev/null
report_bytes=$(stat -c %s "$report")
info_run=$(measure "$scratch/info.txt" "$trfconv" info "$report" --no-printer)
records=$(awk -F': ' '$1 == "records" { print $2 }' "$scratch/info.txt")
pages=$(awk -F': ' '$1 == "pages" { print $2 }' "$scratch/info.txt")
work_bytes=$(( records * 272 ))
dd_run=$(measure "$scratch/stdout" dd if=/dev/zero of="$scratch/dd.out" bs=1M count="$work_bytes" \
  iflag=count_bytes status=none)
rm -f "$scratch/dd.out"
peak_mb=$(awk -v k="$(kilobytes "$info_run")" 'BEGIN { printf "%.1f", k / 1024 }')
echo "report: $report_bytes bytes, $records records, $pages pages; work file $work_bytes bytes"
printf '%-22s %8s s  %6s MB/s of work file\n' \
  "trfconv info" "$(seconds "$info_run")" "$(rate "$work_bytes" "$(seconds "$info_run")")" \
  "dd (same bytes)" "$(seconds "$dd_run")" "$(rate "$work_bytes" "$(seconds "$dd_run")")"
echo "trfconv info / dd:       $(ratio "$(seconds "$info_run")" "$(seconds "$dd_run")")"
echo "trfconv info peak RSS:   $peak_mb MB (goal: under 64 MB)"

echo
echo "== find: 200000 client rows (about 1,000,000 text cells), a word that is not there"
cells_report="$scratch/cells.trf"
"$samplegen" report "$cells_report" --lines 200000
cat "$cells_report" >/dev/null
cells_info=$(measure "$scratch/stdout" "$trfconv" info "$cells_report" --no-printer)
# find exits 1 when nothing matched, which is what this run expects.
cells_find=$(measure "$scratch/stdout" sh -c '"$@"; test $? -eq 1' find-absent \
  "$trfconv" find "$cells_report" "Zaragoza-Ñandú" --no-printer)
printf '%-22s %8s s\n' "trfconv info" "$(seconds "$cells_info")" "trfconv find" "$(seconds "$cells_find")"
echo "trfconv find / info:     $(ratio "$(seconds "$cells_find")" "$(seconds "$cells_info")") (goal: at most 1.3)"
