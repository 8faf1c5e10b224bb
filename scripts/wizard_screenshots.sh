#!/usr/bin/env bash
# Takes the pictures of the new object wizard's steps 2 to 4, and of the editor on the ship
# it made, for the user's guide (the end-to-end run pictures step 1): runs a copy of the
# program from a temporary folder on a copy of the demo game tree, on a virtual 1366x768
# screen (Xvfb) with a window manager (openbox), types into the wizard as a user does and
# saves the active window. Needs xvfb, openbox, xdotool and imagemagick, and a built
# program (scripts/build.sh).
#   scripts/wizard_screenshots.sh [program]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-wizard-screenshots

cp "$program" "$work/velko"
cp "$(dirname "$program")/libvelko_windows.so" "$work/"
cp -R examples/demo "$work/demo"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$work/demo/" > "$work/velko.txt"
DISPLAY=$display "$work/velko" &
app=$!
sleep 3

x() { DISPLAY=$display xdotool "$@"; }
# Saves the window that has the focus (the program's newest window) with its frame.
shoot() {
    local window
    sleep 1
    window=$(x getactivewindow 2>/dev/null || x search --onlyvisible --name '^Velko' | tail -1)
    DISPLAY=$display import -frame -window "$window" "$1"
    echo "Saved $1"
}
keys() { x type --delay 40 "$1"; }

frame=$(x search --sync --onlyvisible --name '^Velko$' | head -1)
x windowactivate --sync "$frame" key ctrl+n
sleep 1

x key Return                                   # Next: step 2
keys galaxy.odf; x key Tab
keys wf_galaxy; x key Tab
keys bb_galaxy
shoot docs/guide/wizard2.png

x key Return                                   # Next: step 3
shoot docs/guide/wizard3.png

x key Return                                   # Next: step 4, the focus in the race list
x key shift+Tab; keys "Galaxy Class"
x key Tab; keys F                              # Federation
x key Tab Tab; keys L                          # the ship type: Light Cruiser
for row in 1 2 3 4 5; do
    for value in 0 0 128 128; do x key Tab; keys "$value"; done
done
x key Tab; keys 256
for value in 0 0 64 64; do x key Tab; keys "$value"; done
x key Tab; keys 256
shoot docs/guide/wizard4.png

x key Return                                   # Finish, then the message
sleep 1
x key Return
shoot docs/guide/wizard_editor.png
