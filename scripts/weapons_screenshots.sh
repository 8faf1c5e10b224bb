#!/usr/bin/env bash
# Takes the pictures of the weapons editor, its hardpoint entry window and the hardpoints
# editor for the documentation: runs a copy of the program from a temporary folder (so
# that its settings file is a fresh one there) on a virtual 1366x768 screen (Xvfb) with a
# window manager (openbox), opens the demo escort and saves each dialog's window. Needs
# xvfb, openbox, xdotool and imagemagick, and a built program (scripts/build.sh).
#   scripts/weapons_screenshots.sh [program]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-weapons-screenshots

cp "$program" "$work/velko"
cp -R examples/demo "$work/demo"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$work/demo/" > "$work/velko.txt"
DISPLAY=$display "$work/velko" &
app=$!
sleep 3

key() { DISPLAY=$display xdotool key --clearmodifiers "$@"; sleep 1; }
# Saves the window that has the focus (the newest dialog) with its frame.
shoot() {
    local window
    window=$(DISPLAY=$display xdotool getactivewindow)
    DISPLAY=$display import -frame -window "$window" "$1"
    echo "Saved $1"
}

# Open Object, then the escort's file typed into the open dialog.
frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
DISPLAY=$display xdotool windowactivate --sync "$frame"
key ctrl+o
DISPLAY=$display xdotool type --delay 20 "$work/demo/odf/ships/fescort.odf"
key Return
sleep 2

# The weapons editor with the second weapon and its hardpoint list chosen: the focus
# starts in the weapons list, the hardpoints list follows it.
key ctrl+w
sleep 1
key Down Down Tab Down Down
shoot docs/weapons.png
# Its hardpoint entry window, from Change Hardpoints (four Tabs on) over the chosen list.
key Tab Tab Tab Tab space
sleep 1
shoot docs/enterhardpoints.png
key Escape
key Escape

# The hardpoints editor over the same ship.
key ctrl+h
sleep 1
shoot docs/hardpoints.png
key Escape
