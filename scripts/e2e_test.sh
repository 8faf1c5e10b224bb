#!/usr/bin/env bash
# The end-to-end test: starts the real editor on a virtual X screen (xvfb-run) with a
# window manager and the desktop's accessibility bus, on a copy of the demo game tree,
# and lets tests/e2e/drive.py use it as a user would (open an object through the open
# dialog, change a field, change a state in the dependencies editor, change a hardpoint
# and undo that through the Edit menu, save, answer the message, exit; on the way it visits every other window once and leaves it unchanged;
# then a run killed after an edit, whose edit the next run recovers and does not save).
# Then the game tree must differ from the demo tree in exactly the object
# and the tree, and those must equal tests/e2e/expected/. Installs what it needs and
# builds first. E2E_SHOTS=<folder> keeps a picture of each window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
scripts/install_packages.sh xvfb xauth xdotool openbox x11-utils dbus at-spi2-core \
    python3-pyatspi imagemagick

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program and its settings file beside it, naming the game root: a first start,
# which the splash window greets.
mkdir "$work/bin"
cp build/velko "$work/bin/velko"
# The windows the program loads when it opens one lie beside it.
cp build/libvelko_windows.so "$work/bin/"
cp -R examples/demo "$work/game"
printf 'selected=%s/\r\n' "$work/game" >"$work/bin/velko.txt"
# The user's data folder, where the recovery files are kept.
export XDG_DATA_HOME="$work/data"

# The session: the accessibility bus and a window manager, then the user.
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
# The window manager starts once the display answers (it gives up on a display that does
# not), and the program once the window manager runs, so that it manages every window.
for _ in $(seq 100); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.05
done
openbox &
wm=$!
trap 'kill "$bus" "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
/usr/bin/python3 "$@"
SESSION
echo "End-to-end run in $work"
set +e
# A display number of its own: other runs on the machine start their servers too.
timeout 300 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1366x768x24 -nolisten tcp" \
    dbus-run-session -- bash "$work/session.sh" tests/e2e/drive.py "$work/bin/velko" \
    "$work/game/odf/ships/fdestroy.odf" "$work/game/odf/stations/fdock.odf" 2>&1 | grep -v 'XDG_RUNTIME_DIR\|dbus-daemon\|SpiRegistry\|Openbox'
status=${PIPESTATUS[0]}
set -e
if [ "$status" != 0 ]; then
    echo "End-to-end test FAILED (exit status $status)"
    exit 1
fi

# Only the saved object and tree changed, and they hold what the user saved; the save's
# backup holds both as they were.
changed=$(diff -rq examples/demo "$work/game" || true)
expected_changes="Files examples/demo/odf/ships/fdestroy.odf and $work/game/odf/ships/fdestroy.odf differ
Files examples/demo/techtree/fulltech.tt and $work/game/techtree/fulltech.tt differ
Only in $work/game: velko-backups"
if [ "$changed" != "$expected_changes" ]; then
    echo "End-to-end test FAILED: the game tree changed otherwise:"
    echo "$changed"
    exit 1
fi
for file in odf/ships/fdestroy.odf techtree/fulltech.tt; do
    if ! cmp -s "tests/e2e/expected/$file" "$work/game/$file"; then
        echo "End-to-end test FAILED: $file differs from tests/e2e/expected/$file:"
        diff "tests/e2e/expected/$file" "$work/game/$file" || true
        exit 1
    fi
done
backups=("$work"/game/velko-backups/*/)
if ((${#backups[@]} != 1)); then
    echo "End-to-end test FAILED: ${#backups[@]} backups instead of one"
    exit 1
fi
for file in odf/ships/fdestroy.odf techtree/fulltech.tt; do
    if ! cmp -s "examples/demo/$file" "${backups[0]}$file"; then
        echo "End-to-end test FAILED: the backup does not hold $file as it was"
        exit 1
    fi
done
echo "End-to-end test passed"
