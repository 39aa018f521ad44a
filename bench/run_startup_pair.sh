#!/usr/bin/env bash
# The program's start beside the bare window floor, as processes on a private Xvfb:
#   bash bench/run_startup_pair.sh [BUILD_DIR] [RUNS] [startup_pair options...]
# The program starts on a data folder of its own that holds two users and the language setting,
# as on any day after the first.
set -euo pipefail
build=${1:-build}
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

mkdir -p "$data/Aimwright Data"
for user in Anna Ben; do
  printf '[S][Run a marathon]smartl\r\n[G]Run a marathon\r\n[V][Run a marathon]Cross the line\r\n' \
    > "$data/Aimwright Data/$user.gol"
done

# The first start writes the language setting; the measured starts find it.
bash "$here/../scripts/with_xvfb.sh" "$build/bench/startup_pair" --floor "$build/bench/bare_window" \
  --program "$build/aimwright" --runs "$runs" "${@:3}" -- --data-dir "$data/Aimwright Data"
