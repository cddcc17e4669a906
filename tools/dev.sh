#!/usr/bin/env bash
# Installs what is missing, builds incrementally, then runs the viewer or the tests.
#   tools/dev.sh run [FILE]   build and open FILE (default: samples/ventas.trf)
#   tools/dev.sh test         build and run every test
#   tools/dev.sh build        build only
#   tools/dev.sh package      build and make the Debian package build/package/tolvrv_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

packages=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation fonts-dejavu-core xdg-utils poppler-utils unrtf xvfb xauth
  libqt6svg6 qt6-translations-l10n python3-aiosmtpd dpkg-dev file libcairo2-dev pkg-config
  libssl-dev openssl libsecret-1-dev gnome-keyring dbus)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Instalando: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build DIR [TARGET...]: configures DIR once, then builds the targets (all by default).
build() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$dir" ${1:+--target "$@"}
}

cmd=${1:-test}
install_missing
case "$cmd" in
  build) build build ;;
  run)
    build build
    file=${2:-samples/ventas.trf}
    exec build/viewer/tolvrv "$file"
    ;;
  test)
    build build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  package)
    # Only what the package holds: the tests need not be built for it.
    build build tolvrv trfconv manual_pages
    rm -f build/package/tolvrv_*.deb
    # dpkg-shlibdeps finds the dependencies in the libraries the programs link.
    (cd build && cpack -G DEB)
    ls build/package/tolvrv_*.deb
    ;;
  *) echo "uso: tools/dev.sh run [ARCHIVO] | test | build | package" >&2; exit 2 ;;
esac
