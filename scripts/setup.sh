#!/usr/bin/env bash
# Installs the packages the build, the viewer and the tests need. Quick when all is there.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 libz-mingw-w64-dev
    nasm dpkg-dev
    googletest libgtest-dev libbenchmark-dev
    wine64 fonts-wine xvfb xdotool x11-utils openbox imagemagick libjpeg-turbo-progs
    liblcms2-utils icc-profiles-free colord-data
    python3
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: root is needed to install packages" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
