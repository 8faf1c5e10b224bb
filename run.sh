#!/usr/bin/env bash
# Builds the editor (installing what the build needs) and starts it. On the first start
# the settings file beside the program names the bundled demo game tree as the game root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh

# The editor works on a copy of the demo game tree, so that edits never touch the
# bundled one.
settings=build/velko.txt
demo=build/demo-game
if [ ! -e "$settings" ]; then
    if [ ! -d "$demo" ]; then
        cp -R examples/demo "$demo"
    fi
    # Settings lines end with CR LF, as the editor writes them.
    printf 'selected=%s/\r\n' "$(pwd)/$demo" > "$settings"
fi
exec build/velko
