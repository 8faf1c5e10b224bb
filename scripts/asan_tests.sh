#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# (the "asan" preset; installing what the build needs) and runs the whole suite there,
# leak detection on. The exit code is ctest's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --packages-only
cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"
