#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the launcher and the metainfo pass their validators,
# and every file the launcher names is where it says. Exit 77 (skipped) without the validators.
set -euo pipefail
build="$1"
app_id=example.aimwright.Aimwright
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with blank"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
appstreamcli validate-tree --no-net "$prefix"

fail() { echo "FAIL: $*"; exit 1; }
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Categories)" = "Office;ProjectManagement;" ] || fail "Categories: $(key Categories)"
for k in 'GenericName\[fr\]' 'GenericName\[es\]' 'Comment\[fr\]' 'Comment\[es\]'; do
  [ -n "$(key "$k")" ] || fail "no $k"
done
exec_path="$(key Exec)"
[ "$exec_path" = "$prefix/bin/aimwright" ] || fail "Exec is $exec_path"
[ -x "$exec_path" ] || fail "Exec names no program"
icon="$(key Icon)"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  # The PNG's own header says its size (bytes 16-23: width and height).
  dims="$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ')"
  [ "$dims" = " $size $size" ] || fail "${size}px icon is$dims"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo names another launcher"

# The progress view's module, where the program looks for it beside its own folder, with every
# library it needs found.
module="$prefix/bin/../lib/aimwright/libaimwright-progress.so"
[ -f "$module" ] || fail "no progress module at $module"
if ldd "$module" | grep -q "not found"; then fail "the progress module misses a library"; fi

# The installed program answers as a command, without a display.
[ "$(env -u DISPLAY "$exec_path" --version)" = "Aimwright $(sed -n 's/.*release version="\([^"]*\)".*/\1/p' "$metainfo")" ] ||
  fail "--version differs from the metainfo's release"
echo "installed, validated, every named file present"
