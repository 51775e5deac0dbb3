#!/usr/bin/env bash
# Virtual X servers started at the same moment (scripts/xvfb-session, as the
# install and package checks start theirs beside other runs) each get a display
# of their own: each marks its root window and finds its own mark there.
set -euo pipefail
session=$(dirname "$0")/../../scripts/xvfb-session
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in 1 2 3 4 5 6; do
  bash "$session" bash -c '
    xprop -root -f KIT_RUN 8s -set KIT_RUN "run$1"
    for _ in $(seq 20); do xprop -root KIT_RUN >/dev/null; done
    [ "$(xprop -root KIT_RUN)" = "KIT_RUN(STRING) = \"run$1\"" ] && echo "$DISPLAY"' _ "$i" >"$work/$i" 2>&1 &
done
wait
displays=$(cat "$work"/* | sort -u | grep -c '^:' || true)
[ "$displays" -eq 6 ] || { echo "xvfb session check: six servers had $displays displays of their own"; cat "$work"/*; exit 1; }
echo "xvfb session check: passed"
