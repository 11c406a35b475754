#!/usr/bin/env bash
# Installs what is missing, builds Morvane and writes its Debian package into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
(cd build && cpack >/dev/null)
ls build/morvane_*_amd64.deb
