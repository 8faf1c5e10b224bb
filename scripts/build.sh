#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing, then configures and
# builds the editor, its tests and its benchmarks in build/. Used by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Compiler and build tools, Qt 6 Widgets and Multimedia (which bring the offscreen and
# X11 platform plugins and the PulseAudio client that sound playback uses), GoogleTest,
# GoogleMock and Google Benchmark, and the header-only diff library (Myers' algorithm) of
# Show Changes.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev
          libgtest-dev libgmock-dev libbenchmark-dev libdtl-dev clang-format)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# An existing build folder keeps the generator it was made with.
generator=()
if [ ! -f build/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
# VELKO_WERROR=ON (as CI sets it) makes every warning an error.
cmake -S . -B build "${generator[@]}" -DVELKO_WERROR="${VELKO_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
