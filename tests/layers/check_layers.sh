#!/usr/bin/env bash
# Includes run one way: app -> pages/* -> print -> ui -> (i18n, session, export) -> profile. A
# file may include its own layer and those below; a page never includes another page; i18n
# (words), session (the door every profile write goes through) and export (the export formats'
# builders) know nothing of each other.
# Only profile/ and session/ touch profile files: above them, and in export/, whose builders
# turn lines into bytes and touch no file, nothing includes the file layer's headers or names a
# function that writes, moves or removes a profile, a backup or a lock.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
rank() {
  case "$1" in
    profile) echo 0 ;; i18n|session|export) echo 1 ;; ui) echo 2 ;; print) echo 3 ;; pages) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
  esac
}
door_headers='^profile/(file_reading|file_replacement|system_errors|profile|disk_state|profile_lock|backup_copies|backup_folder|deleted_users)\.h$'
door_calls='\b(WriteWholeFile|WriteProfileFile|QSaveFile|KeepBackupBeforeSave|MoveToDeleted|RestoreDeletedUser|RemoveDeletedUser|RemoveExpiredDeletedUsers|RemoveSaveLeftovers|RemoveAllProfileLeftovers|KeepDiskCopy|ProfileLock|ReadProfileFile|ReadProfileSnapshot|ReadWholeFile|CheckDiskState|EnsureDataDirectory)\b'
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
    elif [ "$other" -eq "$own" ] && [ "$to" != "$layer" ]; then
      echo "$file includes $target: $layer and $to stand side by side"
      bad=1
    elif [ "$to" = pages ] && [ -n "$page" ] && [ "$(echo "$target" | cut -d/ -f2)" != "$page" ]; then
      echo "$file includes $target: one page includes another"
      bad=1
    elif { [ "$own" -ge 2 ] || [ "$layer" = export ]; } && [[ "$target" =~ $door_headers ]]; then
      echo "$file includes $target: only the door (session/) reaches the profile files"
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if [ "$own" -ge 2 ] || [ "$layer" = export ]; then
    # Comments may name them; code may not.
    if hits=$(sed -e 's://.*$::' "$file" | grep -nE "$door_calls"); then
      while IFS= read -r hit; do
        echo "$file:${hit%%:*} writes past the door: ${hit#*:}"
      done <<<"$hits"
      bad=1
    fi
  fi
done < <(find profile i18n session export ui pages print app -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
if [ "$bad" -ne 0 ]; then
  exit 1
fi
echo "every include runs downward, and only the door writes a profile"
