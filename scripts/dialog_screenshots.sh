#!/usr/bin/env bash
# Takes the pictures of the splash window and the root folder manager for the
# documentation: runs a copy of the program from a temporary folder (so that its settings
# file is a fresh one there) on a virtual screen (Xvfb) with a window manager (openbox),
# and saves the active window. Needs xvfb, openbox, xdotool and imagemagick, and a built
# program (scripts/build.sh).
#   scripts/dialog_screenshots.sh [program]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/velko}
source scripts/virtual_screen.sh
start_virtual_screen /tmp/velko-screenshots

cp "$program" "$work/velko"
mkdir -p "$work/games/alpha" "$work/games/beta"
cp -R examples/demo "$work/games/demo"

# Starts the program with this settings file (lines given with LF, written with CR LF),
# waits for its first window and leaves its process id in $app.
start() {
    printf '%s\n' "$@" | sed 's/$/\r/' > "$work/velko.txt"
    DISPLAY=$display "$work/velko" &
    app=$!
    sleep 3
}
# Saves the window that has the focus (the program's newest window) with its frame.
shoot() {
    local window
    window=$(DISPLAY=$display xdotool getactivewindow 2>/dev/null ||
        DISPLAY=$display xdotool search --onlyvisible --name '^Velko' | tail -1)
    DISPLAY=$display import -frame -window "$window" "$1"
    echo "Saved $1"
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

# The splash window greets a first start.
start "selected=$work/games/demo/"
shoot docs/splash.png
stop

# The root folder manager, opened with Ctrl+C from the frame, lists two more game trees.
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' CMakeLists.txt)
start "shownsplash=$version" "dir=$work/games/alpha/" "dir=$work/games/demo/" \
    "dir=$work/games/beta/" "selected=$work/games/demo/"
frame=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
DISPLAY=$display xdotool windowactivate --sync "$frame" key ctrl+c
sleep 1
shoot docs/rootmanager.png
stop
