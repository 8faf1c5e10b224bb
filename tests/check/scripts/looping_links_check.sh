#!/usr/bin/env bash
# velko --check on a copy of the demo tree with two links in odf that lead back to odf
# itself, under a 4 GB address-space limit: the check ends with a report (exit 0 or 1),
# names each link once and no path below either link.
set -euo pipefail
velko=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/game"
ln -s . "$work/game/odf/a"
ln -s . "$work/game/odf/b"
ulimit -v 4194304
set +e
(cd "$work/game" && QT_QPA_PLATFORM=offscreen "$velko" --check . >"$work/out.txt" 2>&1)
status=$?
set -e
cat "$work/out.txt"
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "velko --check exited with $status" >&2
    exit 1
fi
if grep -q -E 'odf/(a|b)/' "$work/out.txt"; then
    echo "the report names a path below a link" >&2
    exit 1
fi
for link in a b; do
    if [ "$(grep -c "^odf/$link:1: warning:" "$work/out.txt")" -ne 1 ]; then
        echo "the report does not name odf/$link once" >&2
        exit 1
    fi
done
