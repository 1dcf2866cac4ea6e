#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -eu
packages=(
    cmake ninja-build g++ pkg-config ccache
    libsdl2-dev libsdl2-image-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dri libegl1 libgles2
    clang libclang-rt-14-dev clang-tidy clang-format
    libfreetype-dev libpng-dev libjpeg-dev fonts-ipafont-gothic
    desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
