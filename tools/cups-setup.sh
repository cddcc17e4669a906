#!/usr/bin/env bash
# A local CUPS server with a PDF printer queue named "PDF", and one named
# "PDF_RECHAZA" that refuses every job, for the printing tests. Safe to run
# again: installs only what is missing, starts the server only when it is not
# running, and creates a queue only when it is absent.
set -euo pipefail
# The checks below read lpstat's English words.
export LC_ALL=C

packages=(cups cups-client cups-bsd printer-driver-cups-pdf)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Containers have no init system to start it; a desktop already runs it.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  if command -v systemctl >/dev/null && systemctl is-system-running >/dev/null 2>&1; then
    "${sudo[@]}" systemctl start cups
  else
    "${sudo[@]}" cupsd
  fi
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
lpstat -r | grep -q "is running" || { echo "CUPS no arranca" >&2; exit 1; }

ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ {print $1; exit}')
[ -n "$ppd" ] || { echo "No se encuentra el PPD de cups-pdf" >&2; exit 1; }
if ! lpstat -p PDF >/dev/null 2>&1; then
  "${sudo[@]}" lpadmin -p PDF -v cups-pdf:/ -m "$ppd" -E
fi
# A queue that refuses every job, for the failure path.
if ! lpstat -p PDF_RECHAZA >/dev/null 2>&1; then
  "${sudo[@]}" lpadmin -p PDF_RECHAZA -v cups-pdf:/ -m "$ppd" -E
fi
"${sudo[@]}" cupsreject -r "cola cerrada para pruebas" PDF_RECHAZA
lpstat -p PDF -p PDF_RECHAZA
