#!/usr/bin/env bash
# The program's start beside the bare window floor, as processes on a private Xvfb:
#   bash bench/run_startup_pair.sh [BUILD_DIR] [RUNS] [DISPLAY_NUMBER]
# The program starts on a data folder of its own that holds two users and the language setting,
# as on any day after the first.
set -euo pipefail
build=${1:-build}
runs=${2:-30}
display=${3:-57}
here=$(cd "$(dirname "$0")" && pwd)

data=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT

mkdir -p "$data/Aimwright Data"
for user in Anna Ben; do
  printf '[S][Run a marathon]smartl\r\n[G]Run a marathon\r\n[V][Run a marathon]Cross the line\r\n' \
    > "$data/Aimwright Data/$user.gol"
done

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

# The first start writes the language setting; the measured starts find it.
DISPLAY=":$display" "$build/bench/startup_pair" --floor "$build/bench/bare_window" \
  --program "$build/aimwright" --runs "$runs" "${@:4}" -- --data-dir "$data/Aimwright Data"
