#!/usr/bin/env bash
# Installs the build and test dependencies that are missing (Debian 12).
#   --windows   also the MinGW-w64 cross compiler, Wine, an X server for its windows (Xvfb),
#               GoogleTest's sources, and what drives the programs' windows end to end: a window
#               manager (openbox), key presses (xdotool), the root window's properties (xprop)
set -euo pipefail
packages=(cmake g++ ninja-build qt6-base-dev libgtest-dev libssl-dev python3 openssl locales
          desktop-file-utils appstream librsvg2-bin dpkg-dev file lintian clang libclang-rt-14-dev
          pkg-config libfuse3-dev fuse3)
if [ "${1:-}" = "--windows" ]; then
    packages+=(g++-mingw-w64-x86-64-posix wine64 xvfb googletest zip openbox xdotool x11-utils)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# The summary's tests read the number format of an English and a German locale.
for name in en_US de_DE; do
    if ! locale -a | grep -qix "$name.utf-\?8"; then
        $sudo sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
        generate=1
    fi
done
[ -z "${generate:-}" ] || $sudo locale-gen >/dev/null
