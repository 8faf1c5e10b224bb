# Sourced by the screenshot scripts: makes the fixed work folder $1 (so that pictures
# show short paths), starts a virtual 1366x768 screen (Xvfb) with a window manager
# (openbox) on $display, and on exit stops them and the program whose process id the
# script leaves in $app, and removes the work folder.
start_virtual_screen() {
    work=$1
    if [ -e "$work" ]; then
        echo "$work is in the way; remove it first." >&2
        exit 1
    fi
    mkdir "$work"
    display=:$((90 + RANDOM % 100))
    app=
    Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp &
    xvfb=$!
    trap 'kill $app "$wm" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
    sleep 1
    DISPLAY=$display openbox &
    wm=$!
    sleep 1
}
