#!/usr/bin/env bash
# trfconv send of a large attachment to a real SMTP server on 127.0.0.1
# (Python's aiosmtpd, which forgets each message), beside base64 of the same
# file: the encoding alone. Prints wall and CPU seconds, their ratios and the
# peak resident memory of trfconv.
#
#   bench/mail_compare.sh [--size MB] [--repeat N] [--build DIR]
#     --size MB    size of the attachment, random bytes (20)
#     --repeat N   runs of each command; the fastest counts (3)
#     --build DIR  build folder with trfconv (build); built when missing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

size_mb=20
repeat=3
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size_mb=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    *) sed -n '2,11p' "$0" >&2; exit 2 ;;
  esac
done

need=()
[ -x /usr/bin/time ] || need+=(time)
/usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null || need+=(python3-aiosmtpd)
if [ ${#need[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

trfconv="$build/tools/trfconv/trfconv"
if [ ! -x "$trfconv" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target trfconv
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolv-mail-XXXXXX")
sink_in="$scratch/sink-in"
mkfifo "$sink_in"
cleanup() {
  exec 3>&- 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$root/tests/tools/smtp_sink.py" "$port" --discard <"$sink_in" >"$scratch/sink-out" &
exec 3>"$sink_in"  # the sink runs until this closes
for _ in $(seq 50); do grep -q ready "$scratch/sink-out" 2>/dev/null && break; sleep 0.1; done

mkdir -p "$scratch/config/tolv"
printf '[sendMail]\ncnxModem=0\nhostName=127.0.0.1\nSMTPport=%s\nuserId=bench\nuserName=Bench\nuserAddress=bench@example.com\nlogFile=%s\n' \
  "$port" "$scratch/send.log" >"$scratch/config/tolv/tolvsys.ini"
file="$scratch/adjunto.bin"
head -c $(( size_mb * 1048576 )) /dev/urandom >"$file"

# "wall cpu peak-kB" of the fastest of $repeat runs.
measure() {
  local best="" i
  for ((i = 0; i < repeat; i++)); do
    /usr/bin/time -f "%e %U %S %M" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/stderr" || {
      echo "falló: $*" >&2; cat "$scratch/stderr" >&2; exit 1; }
    read -r wall user sys peak <"$scratch/time"
    local run
    run="$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }') $peak"
    if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$run; fi
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }

ours=$(XDG_CONFIG_HOME="$scratch/config" measure "$trfconv" send "$file" --to dest@example.com --subject bench)
plain=$(measure base64 "$file")
read -r ow oc op <<<"$ours"
read -r bw bc _ <<<"$plain"
echo "== attachment: $size_mb MB"
printf '%-28s %6s s wall %6s s cpu\n' "trfconv send (to aiosmtpd)" "$ow" "$oc" "base64" "$bw" "$bc"
echo "trfconv send / base64: wall $(ratio "$ow" "$bw"), cpu $(ratio "$oc" "$bc")"
echo "trfconv send peak RSS: $(awk -v k="$op" 'BEGIN { printf "%.1f", k / 1024 }') MB"
