#!/usr/bin/env bash
# Takes a picture of the running editor for the documentation: starts it on a virtual
# screen (Xvfb) with a window manager (openbox), opens the Options menu and saves the screen.
# Needs xvfb, openbox, xdotool and imagemagick; run ./run.sh once first (it builds and writes
# the settings file naming the demo game tree).
#   scripts/screenshot.sh [output.png] [program]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/frame.png}
program=${2:-build/velko}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$app" "$wm" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox &
wm=$!
DISPLAY=$display "$program" &
app=$!
sleep 3
# Opens the Options menu with a click on its title in the frame's menu bar.
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Velko$' | head -1)
DISPLAY=$display xdotool mousemove --window "$window" 68 9 click 1
sleep 1
DISPLAY=$display import -window root "$out"
echo "Saved $out"
