#!/usr/bin/env bash
# Takes the pictures of the build menu, craft names and misc editors for the
# documentation: runs a copy of the program from a temporary folder on a virtual 1366x768
# screen (Xvfb) with a window manager (openbox), opens an object of the demo game tree
# with the frame's Open Object, opens each editor from the keyboard and saves the screen.
# Needs xvfb, openbox, xdotool and imagemagick, and a built program (scripts/build.sh).
#   scripts/list_editor_screenshots.sh [program]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-list-screenshots

cp "$program" "$work/velko"
cp -R examples/demo "$work/demo"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$work/demo/" > "$work/velko.txt"

keys() {
    DISPLAY=$display xdotool key --delay 150 "$@"
    sleep 1
}
shoot() {
    DISPLAY=$display import -window root "$1"
    echo "Saved $1"
}
# Opens an object of the demo tree (a path below odf/) in the editor window.
open_object() {
    DISPLAY=$display "$work/velko" &
    app=$!
    sleep 3
    frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
    DISPLAY=$display xdotool windowactivate --sync "$frame" key ctrl+o
    sleep 2
    DISPLAY=$display xdotool type --delay 20 "$work/demo/odf/$1"
    keys Return
    sleep 1
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

# The drydock's build menu as it opens.
open_object stations/fdock.odf
keys ctrl+b
sleep 1
shoot docs/buildmenu.png
keys Escape
# The drydock's other keys: one selected, then Add New Setting (three Tabs on) with a new
# key and value typed in.
keys ctrl+m
keys Down Tab Tab Tab space
DISPLAY=$display xdotool type --delay 50 "canRepair"
keys Tab
DISPLAY=$display xdotool type --delay 50 "1"
sleep 1
shoot docs/misc.png
keys Escape
stop

# The scout's names, read from its key line and its two continuation lines: the first
# one chosen, then Change (two Tabs on) for a new name typed in.
open_object ships/refits/fscout.odf
DISPLAY=$display xdotool key --delay 150 alt+p
keys a
keys Down Tab Tab space
DISPLAY=$display xdotool type --delay 50 "Sparrow"
sleep 1
shoot docs/names.png
stop
