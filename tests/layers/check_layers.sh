#!/usr/bin/env bash
# Includes run one way: app -> pages/* -> print -> ui -> i18n -> profile. A file may include its
# own layer and those below, and a page never includes another page.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
rank() {
  case "$1" in
    profile) echo 0 ;; i18n) echo 1 ;; ui) echo 2 ;; print) echo 3 ;; pages) echo 4 ;; app) echo 5 ;;
    *) echo -1 ;;
  esac
}
bad=0
while IFS= read -r file; do
  layer="${file%%/*}"
  own=$(rank "$layer")
  page=""
  [ "$layer" = pages ] && page="$(echo "$file" | cut -d/ -f2)"
  while IFS= read -r target; do
    to="${target%%/*}"
    other=$(rank "$to")
    [ "$other" -lt 0 ] && continue
    if [ "$other" -gt "$own" ]; then
      echo "$file includes $target: $to is above $layer"
      bad=1
    elif [ "$to" = pages ] && [ -n "$page" ] && [ "$(echo "$target" | cut -d/ -f2)" != "$page" ]; then
      echo "$file includes $target: one page includes another"
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find profile i18n ui pages print app -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
if [ "$bad" -ne 0 ]; then
  exit 1
fi
echo "every include runs downward"
