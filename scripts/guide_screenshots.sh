#!/usr/bin/env bash
# Takes the pictures of the user's guide: runs the end-to-end test (scripts/e2e_test.sh),
# which visits every window of the editor once and keeps a picture of each, then puts
# the pictures into docs/guide/, each reduced to an 8-bit palette with pngquant (installed
# when missing) so that it stays small. The pictures are whole screens, not cut down.
#   scripts/guide_screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_packages.sh pngquant

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
E2E_SHOTS=$shots scripts/e2e_test.sh

mkdir -p docs/guide
for picture in "$shots"/*.png; do
    name=$(basename "$picture")
    if [ "$name" = failed.png ]; then
        continue
    fi
    pngquant --force --skip-if-larger --strip --output "docs/guide/$name" 256 "$picture" ||
        cp "$picture" "docs/guide/$name"
    echo "docs/guide/$name: $(stat -c %s "docs/guide/$name") bytes"
done

# Every picture the user's guide shows must have been taken (the end-to-end run visits
# Where Used and Find in Game Files too).
missing=0
for name in $(grep -o 'docs/guide/[a-z0-9_-]*\.png' README.md | sort -u); do
    if [ ! -f "$name" ]; then
        echo "The guide shows $name, which no window of the run gave."
        missing=1
    fi
done
exit $missing
