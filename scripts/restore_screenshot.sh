#!/usr/bin/env bash
# Takes the picture of the Restore Last Save question for the documentation: runs a copy of
# the program from a temporary folder on the demo game tree, with a backup folder such as
# a save of a ship, its two trees and the sound table leaves, on a virtual screen (Xvfb)
# with a window manager (openbox), chooses File > Restore Last Save... (Ctrl+Shift+R) in
# the frame and saves the question's window. Needs xvfb, openbox, xdotool and
# imagemagick, and a built program (scripts/build.sh).
#   scripts/restore_screenshot.sh [output.png] [program]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/restore.png}
program=${2:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-restore-screenshot

cp "$program" "$work/velko"
game="$work/demo"
cp -R examples/demo "$game"
# The backup a save of the Federation cruiser with its trees and sounds leaves: the files
# as they were before it, each with the time it was last changed.
backup="$game/velko-backups/2026-12-18_20-15-42"
for file in odf/ships/fcruise.odf techtree/tech1.tt techtree/fulltech.tt events.dat; do
    mkdir -p "$backup/$(dirname "$file")"
    cp "$game/$file" "$backup/$file"
done
touch -d '2026-12-18 19:52:07' "$backup/odf/ships/fcruise.odf"
touch -d '2026-12-02 10:31:44' "$backup/techtree/tech1.tt" "$backup/techtree/fulltech.tt"
touch -d '2026-11-27 16:05:13' "$backup/events.dat"

version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
printf '%s\r\n' "shownsplash=$version" "selected=$game/" > "$work/velko.txt"
DISPLAY=$display "$work/velko" &
app=$!
sleep 3
frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
DISPLAY=$display xdotool windowactivate --sync "$frame" key ctrl+shift+r
sleep 1
window=$(DISPLAY=$display xdotool getactivewindow)
DISPLAY=$display import -frame -window "$window" "$out"
echo "Saved $out"
