#!/usr/bin/env bash
# Takes the picture of the game check's window for the documentation: runs a copy of the
# program from a temporary folder on the check's fixture tree (one case of every problem)
# on a virtual screen (Xvfb) with a window manager (openbox), opens Options > Check Game
# Files... with its shortcut and saves the window. Needs xvfb, openbox, xdotool and
# imagemagick, and a built program.
#   scripts/check_screenshot.sh [output.png] [program]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/check.png}
program=${2:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-check-screenshot

cp "$program" "$work/velko"
cp -R tests/fixtures/check/game "$work/game"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$work/game/" > "$work/velko.txt"
DISPLAY=$display "$work/velko" &
app=$!
frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
sleep 2
DISPLAY=$display xdotool windowactivate --sync "$frame" key F7
sleep 3
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Check Game Files$' | head -1)
DISPLAY=$display import -frame -window "$window" "$out"
echo "Saved $out"
