#!/usr/bin/env bash
# The installed launcher started as a desktop does (gtk-launch, XDG_DATA_DIRS at the install
# prefix) under the X server this runs in (with_xvfb.sh): the window comes up on its own data
# directory and carries the program's icon. Exit 77 (skipped) without the tools.
set -euo pipefail
build="$1"
app_id=example.aimwright.Aimwright
for tool in gtk-launch xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
scratch="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
gtk-launch "$app_id"

win=""
for _ in $(seq 100); do
  win="$(xdotool search --name '^Aimwright$' 2>/dev/null | while read -r w; do
           xprop -id "$w" _NET_WM_PID | grep -q '= ' && echo "$w"; done | head -n1)" || true
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "FAIL: no Aimwright window"; exit 1; }
pid="$(xprop -id "$win" _NET_WM_PID | sed 's/.*= //')"
# It is the installed program, started on the data directory of this home.
[ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/aimwright" ] || { echo "FAIL: not the installed program"; exit 1; }
for _ in $(seq 50); do [ -f "$XDG_DATA_HOME/Aimwright Data/qor.ini" ] && break; sleep 0.2; done
[ -f "$XDG_DATA_HOME/Aimwright Data/qor.ini" ] || { echo "FAIL: no data directory"; exit 1; }
# The window's icon, in the sizes the program ships (a window without one has none); it comes
# just after the window's first frame.
for _ in $(seq 50); do
  icons="$(xprop -id "$win" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
  [ -n "$icons" ] && break
  sleep 0.1
done
for size in 16 24 32 48 64; do
  case "$icons" in *"Icon ($size x $size)"*) ;; *) echo "FAIL: icons are $icons"; exit 1 ;; esac
done
echo "window $win of process $pid, icons: $icons"
