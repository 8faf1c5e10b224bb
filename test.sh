#!/usr/bin/env bash
# Builds everything (installing what the build needs) and runs all tests. Window tests
# use Qt's offscreen platform, so no display is needed. The exit code is ctest's.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)"
