#!/usr/bin/env bash
# The whole power-cut sweep: morvane-cli on powercutfs, the power cut after every change of an
# encryption (plain and wiping), a decryption, Create, Copy and Restore System, under both
# durability models; every crash state recovered and checked.  Needs root (or fusermount3) and
# /dev/fuse.  Crash states that lost anything are kept in build/powercut-lost for a look.
#   tools/powercut.sh [--scenario NAME] [--model posix|ext4] [--cut K]   (as many as wanted)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target morvane-cli powercutfs powercut_syncfs
rm -rf build/powercut-lost
exec python3 tests/powercut/powercut_sweep.py --cli build/src/cli/morvane-cli \
    --fs build/tests/powercut/powercutfs --shim build/tests/powercut/libpowercut_syncfs.so \
    --keep build/powercut-lost "$@"
