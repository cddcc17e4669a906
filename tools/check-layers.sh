#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer, or when an
# engine file (no Qt) includes a Qt header. Layers, lowest first:
#   0 common/   1 platform/   2 report/ print/ mail/   3 */qt/   4 viewer/ tools/
# viewer/settings/ and viewer/commands/ are the programs' Qt-free libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

layer() {
  case "$1" in
    */qt/*) case "$1" in viewer/* | tools/*) echo 4 ;; *) echo 3 ;; esac ;;
    common/*) echo 0 ;;
    platform/*) echo 1 ;;
    report/* | print/* | mail/*) echo 2 ;;
    viewer/* | tools/*) echo 4 ;;
    *) echo -1 ;;
  esac
}

qt_free() {
  case "$1" in
    */qt/*) return 1 ;;
    common/* | platform/* | report/* | print/* | mail/* | viewer/settings/* | viewer/commands/*) return 0 ;;
    *) return 1 ;;
  esac
}

failures=0
while IFS= read -r file; do
  own=$(layer "$file")
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%\"*}
    [ "$(layer "$target")" -ge 0 ] || continue
    if [ "$(layer "$target")" -gt "$own" ]; then
      echo "$file: includes $target from a layer above its own" >&2
      failures=$((failures + 1))
    elif qt_free "$file" && [[ "$target" == */qt/* ]]; then
      echo "$file: an engine file includes the Qt code of $target" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  if qt_free "$file" && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$file: an engine file includes a Qt header" >&2
    failures=$((failures + 1))
  fi
done < <(find common platform report print mail viewer tools -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) point the wrong way" >&2
  exit 1
fi
echo "check-layers: every include points down"
