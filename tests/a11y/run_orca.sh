#!/usr/bin/env bash
# Runs the program under a window manager and accessibility bus with Orca listening, and checks
# what Orca says of the user box (orca_check.py). Call inside dbus-run-session, under a private
# X server (scripts/with_xvfb.sh). Exits 77 when Orca is not installed.
#   run_orca.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
command -v orca >/dev/null || { echo "run_orca.sh: Orca is not installed" >&2; exit 77; }
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

[ -n "${DISPLAY:-}" ] || { echo "run_orca.sh: run it under with_xvfb.sh" >&2; exit 2; }
openbox >/dev/null 2>&1 &
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
sleep 1

# One user, English.
data="$work/data/Aimwright Data"
mkdir -p "$data"
printf 'E' >"$data/qor.ini"
printf '[S][Run a marathon]sxxxxx\r\n[G]Run a marathon\r\n' >"$data/Anna.gol"

XDG_DATA_HOME="$work/data" HOME="$work" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LC_ALL=C.UTF-8 AIMWRIGHT_LOG="$work/program.log" /usr/bin/python3 "$here/orca_check.py" \
  "$program" "$work"
