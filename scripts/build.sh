#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing, then configures and
# builds the editor, its tests and its benchmarks in build/. Used by run.sh, test.sh and
# asan_tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Compiler and build tools, Qt 6 Widgets and Multimedia (which bring the offscreen and
# X11 platform plugins and the PulseAudio client that sound playback uses), GoogleTest,
# GoogleMock and Google Benchmark, the header-only diff library (Myers' algorithm) of
# Show Changes, fontconfig's header, through which start-up reads the font
# configuration early, and xxHash, whose XXH3 hashes the file stamps.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev
          libgtest-dev libgmock-dev libbenchmark-dev libdtl-dev libfontconfig-dev libxxhash-dev pkg-config
          clang-format)

scripts/install_packages.sh "${packages[@]}"
# --packages-only: the packages alone (the sanitizer build uses its own folder).
if [ "${1:-}" = --packages-only ]; then
    exit 0
fi

# An existing build folder keeps the generator it was made with.
generator=()
if [ ! -f build/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
# VELKO_WERROR=ON (as CI sets it) makes every warning an error.
cmake -S . -B build "${generator[@]}" -DVELKO_WERROR="${VELKO_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
