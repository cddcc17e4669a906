#!/usr/bin/env bash
# Takes the README's pictures on a virtual X display, with a home folder of
# its own so no settings leak in: docs/screenshot.png, the built viewer on
# samples/ventas.trf with its menu open, or docs/compose.png, the compose
# dialog of "Servicio de Correo Vivi" on the same report.
#   tools/screenshot.sh [compose] [PROGRAM]     (default: build/viewer/tolvrv)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
picture=screenshot
if [ "${1:-}" = compose ]; then
  picture=compose
  shift
fi
program=${1:-build/viewer/tolvrv}

packages=(xvfb xauth imagemagick libqt6svg6 xdotool qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
[ -x "$program" ] || tools/dev.sh build

scratch=$(mktemp -d)
xvfb_pid=
viewer_pid=
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null && wait "$viewer_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A copy of the program keeps its settings file and temporary folder in the scratch folder.
mkdir -p "$scratch/bin" "$scratch/home/.config/tolv" "$scratch/run"
# An account, so the compose dialog shows its sender.
printf '[sendMail]\r\ncnxModem=0\r\nhostName=smtp.tolv.es\r\nuserId=pc1\r\nuserName=Ana Ruiz\r\nuserAddress=ana@tolv.es\r\n' \
  >"$scratch/home/.config/tolv/tolvsys.ini"
chmod 700 "$scratch/run"
cp "$program" "$scratch/bin/tolvrv"
cp resources/help/tolvrv.html "$scratch/bin/"
cp samples/ventas.trf "$scratch/"

# Xvfb picks a free display and tells its number on descriptor 3.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"

HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb \
  XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= \
  "$scratch/bin/tolvrv" "$scratch/ventas.trf" >/dev/null 2>&1 &
viewer_pid=$!
# The viewer listens for later starts just before it makes its window; then let it load and paint.
for _ in $(seq 300); do [ -S "$scratch/run/TOLVRV_SMPHR.socket" ] && break; sleep 0.1; done
[ -S "$scratch/run/TOLVRV_SMPHR.socket" ] || { echo "el visor no ha arrancado" >&2; exit 1; }
sleep 3
# The menu open on the page, as a right click shows it: every command with
# its glyph, the margin rulers left in sight.
window=$(xdotool search --sync --onlyvisible --pid "$viewer_pid" 2>/dev/null | head -1)
xdotool mousemove --window "$window" 330 130 click 3
sleep 1
if [ "$picture" = compose ]; then
  # Enviar a ... > Destinatario Correo Electronico ... > Servicio de Correo Vivi, then a mail.
  xdotool key e d v
  sleep 2
  dialog=$(xdotool search --sync --onlyvisible --name "Envio de correo" 2>/dev/null | head -1)
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  # The recipients have the focus; Tab goes on to copy, blind copy, subject, attachments, text.
  xdotool type --delay 20 "luis@tolv.es; eva@tolv.es"
  xdotool key Tab Tab Tab
  xdotool type --delay 20 "Ventas de noviembre"
  xdotool key Tab Tab
  xdotool type --delay 20 "Buenos dias, adjunto el informe de ventas."
  sleep 1
  # Only the dialog: the viewer behind it is the other picture.
  mkdir -p docs
  import -window "$dialog" "$root/docs/compose.png"
  echo "docs/compose.png"
  exit 0
fi

mkdir -p docs
# No window manager runs: the window sits on a black root, trimmed away.
import -window root -trim +repage "$root/docs/screenshot.png"
echo "docs/screenshot.png"
