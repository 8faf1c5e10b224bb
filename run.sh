#!/usr/bin/env bash
# Builds the editor (installing what the build needs) and starts it. On the first start
# the settings file beside the program names the bundled demo game tree as the game root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh

settings=build/velko.txt
if [ ! -e "$settings" ]; then
    # Settings lines end with CR LF, as the editor writes them.
    printf 'selected=%s/\r\n' "$(pwd)/examples/demo" > "$settings"
fi
exec build/velko
