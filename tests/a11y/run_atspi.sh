#!/usr/bin/env bash
# Runs the program under a window manager and accessibility bus, with a screen reader's view of
# it checked by atspi_check.py. Call inside dbus-run-session, under a private X server
# (scripts/with_xvfb.sh).
#   run_atspi.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

[ -n "${DISPLAY:-}" ] || { echo "run_atspi.sh: run it under with_xvfb.sh" >&2; exit 2; }
openbox >/dev/null 2>&1 &
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
sleep 1

# One user with two goals; English.
data="$work/data/Aimwright Data"
mkdir -p "$data"
printf 'E' >"$data/qor.ini"
printf '[S][Run a marathon]sxxxxx\r\n[G]Run a marathon\r\n[G]Swim\r\n' >"$data/Anna.gol"
# Swim has a session whose idea "Join a club" is on the Critical 6 list.
printf '[M][Swim]Week one\r\n[I][Swim][Week one]Join a club\r\n[C][Swim][Week one]Join a club\r\n' \
  >>"$data/Anna.gol"
# And one goal achieved.
printf '[O][G]Learn to swim - Completed 5/1/2026\r\n' >>"$data/Anna.gol"

# The check starts the program once its listener is on the bus, as a screen reader that runs
# before the program hears it from its first focus on.
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 \
  AIMWRIGHT_DATA="$data" AIMWRIGHT_LOG="$work/program.log" /usr/bin/python3 "$here/atspi_check.py" \
  "$program"
