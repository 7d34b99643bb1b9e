#!/usr/bin/env bash
# Installs the packages the build, the viewer and the tests need. Quick when all is there.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

packages=(
    cmake ninja-build g++ clang libclang-rt-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 libz-mingw-w64-dev
    nasm dpkg-dev
    googletest libgtest-dev libbenchmark-dev
    wine64 fonts-wine xvfb xserver-xephyr xdotool x11-utils openbox imagemagick libjpeg-turbo-progs
    liblcms2-utils icc-profiles-free colord-data
    python3 shellcheck
)

zil_install_missing setup "${packages[@]}"
