#!/usr/bin/env bash
# Takes the picture of the editor window with its inherited values marked, for the
# documentation: runs a copy of the program from a temporary folder (so that its settings
# file is a fresh one there) on a virtual 1366x768 screen (Xvfb) with a window manager
# (openbox), opens the demo light cruiser, whose base files set most of its values, rests
# the mouse on an inherited box until its tooltip shows, and saves the screen. Needs xvfb,
# openbox, xdotool and imagemagick, and a built program (scripts/build.sh).
#   scripts/inherited_screenshot.sh [output.png] [program] [mouse x] [mouse y]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/guide/inherited.png}
program=${2:-build/velko}
mouse_x=${3:-300}
mouse_y=${4:-300}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-inherited-screenshot

cp "$program" "$work/velko"
cp "$(dirname "$program")/libvelko_windows.so" "$work/"
cp -R examples/demo "$work/demo"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$work/demo/" "keepincludes=1" > "$work/velko.txt"
DISPLAY=$display "$work/velko" &
app=$!
sleep 3

key() { DISPLAY=$display xdotool key --clearmodifiers "$@"; sleep 1; }

# Open Object, then the cruiser's file typed into the open dialog.
frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
DISPLAY=$display xdotool windowactivate --sync "$frame"
key ctrl+o
DISPLAY=$display xdotool type --delay 20 "$work/demo/odf/ships/fcruise.odf"
key Return
sleep 2
DISPLAY=$display xdotool mousemove "$mouse_x" "$mouse_y"
sleep 2
DISPLAY=$display xdotool mousemove_relative 1 0
sleep 2
DISPLAY=$display import -window root "$out"
echo "Saved $out"
