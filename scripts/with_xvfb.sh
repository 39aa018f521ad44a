#!/usr/bin/env bash
# Runs a command under a private Xvfb (1280x1024, 24-bit) and exits with the command's status:
#   with_xvfb.sh COMMAND [ARG...]
# The server picks a free display itself (-displayfd) and says which once it accepts clients,
# so runs side by side, or beside a server left over from elsewhere, never share a display.
# (Choosing a number first and starting the server after is a race: two runs can choose the
# same one, and the command of the loser then meets the winner's server, or none.)
# -noreset: the server must not start over when its first client leaves, or a client that
# connects during the restart fails.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "with_xvfb.sh: Xvfb is missing" >&2; exit 77; }
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$scratch/display" >"$scratch/log" 2>&1 &
xvfb_pid=$!
number=
for _ in $(seq 200); do
  # The number is written, with its line end, once the server is ready.
  if grep -q '^[0-9][0-9]*$' "$scratch/display" 2>/dev/null &&
     [ "$(tail -c1 "$scratch/display" | od -An -c | tr -d ' ')" = '\n' ]; then
    number=$(head -n1 "$scratch/display")
    break
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "with_xvfb.sh: Xvfb did not start:" >&2
  cat "$scratch/log" >&2
  exit 1
fi
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
