#!/usr/bin/env bash
# cpack -G DEB from the build directory's configuration, unpacked into a scratch root with
# dpkg -x: the library dependencies are declared, and every file the launcher names is where it
# says. Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
build="$1"
app_id=example.aimwright.Aimwright
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is missing"; exit 77; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") ||
  { cat "$scratch/cpack.log"; exit 1; }
deb="$(ls "$scratch"/out/*.deb)"
fail() { echo "FAIL: $*"; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libc6 libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libjpeg62-turbo; do
  case "$depends" in *"$lib "*|*"$lib,"*|*"$lib") ;; *) fail "no dependency on $lib" ;; esac
done
[ "$(dpkg-deb -f "$deb" Package)" = aimwright ] || fail "package name"

root="$scratch/root"
dpkg -x "$deb" "$root"
desktop="$root/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no launcher"
exec_path="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_path" = /usr/bin/aimwright ] || fail "Exec is $exec_path"
[ -x "$root$exec_path" ] || fail "no program at $exec_path"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}px icon"
done
[ -f "$root/usr/share/metainfo/$app_id.metainfo.xml" ] || fail "no metainfo"
# Nothing outside /usr, nothing of the build (tests, benchmarks, libraries).
others="$(cd "$root" && find . -type f | grep -v '^./usr/' || true)"
[ -z "$others" ] || fail "files outside /usr: $others"
[ "$(cd "$root/usr/bin" && ls)" = aimwright ] || fail "other programs: $(ls "$root/usr/bin")"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
# The packaged program runs: it answers as a command.
[ "$(env -u DISPLAY "$root/usr/bin/aimwright" --version)" = "Aimwright $(dpkg-deb -f "$deb" Version)" ] ||
  fail "packaged program's --version"
echo "$(basename "$deb"): $(dpkg-deb -c "$deb" | wc -l) entries, launcher's files present"
