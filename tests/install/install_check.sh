#!/usr/bin/env bash
# cmake --install into a prefix of its own installs what the Debian package does,
# and the menu entry it writes starts the installed game, in a virtual X server.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/kelmora-saper share/applications/kelmora-saper.desktop \
  share/icons/hicolor/64x64/apps/kelmora-saper.png share/icons/hicolor/scalable/apps/kelmora-saper.svg \
  share/metainfo/org.kelmora.saper.metainfo.xml share/man/man6/kelmora-saper.6 \
  share/doc/kelmora-saper/LICENSE share/doc/kelmora-saper/changelog; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
entry=$prefix/share/applications/kelmora-saper.desktop
desktop-file-validate "$entry" || fail "the menu entry does not validate"
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$command" = "$prefix/bin/kelmora-saper" ] || fail "the entry starts '$command', not the installed game"

# A staged install (DESTDIR, as a package build does) names the final place, not the stage.
DESTDIR=$work/stage cmake --install "$build" --prefix /opt/kelmora >/dev/null
staged=$(sed -n 's/^Exec=//p' "$work/stage/opt/kelmora/share/applications/kelmora-saper.desktop")
[ "$staged" = /opt/kelmora/bin/kelmora-saper ] || fail "a staged entry starts '$staged'"

# The entry's command, as a desktop runs it: the installed game shows its window.
read -ra argv <<<"$command"
export expected=$prefix/bin/kelmora-saper
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
bash "$(dirname "$0")/../../scripts/xvfb-session" bash -c '
  "$@" & pid=$!
  for _ in $(seq 300); do
    if xdotool search --onlyvisible --name "^Kelmora Сапёр$" >/dev/null 2>&1; then
      exe=$(readlink /proc/$pid/exe); kill $pid; wait $pid || true
      [ "$exe" = "$expected" ] || { echo "install check: the window is of $exe"; exit 1; }
      exit 0
    fi
    sleep 0.1
  done
  kill $pid; echo "install check: the entry started no window"; exit 1' _ "${argv[@]}"
echo "install check: passed"
