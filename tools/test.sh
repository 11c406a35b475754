#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   --sanitize   build in build-asan with AddressSanitizer and UBSan instead
#   --windows    cross-build the Windows core in build-windows (MinGW-w64), run its tests under
#                Wine in a fresh Wine prefix, check that its files are byte for byte those of
#                the Linux build, and write build-windows/Morvane-windows-x64.zip
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--windows" ]; then
    exec bash tools/test-windows.sh
fi
bash tools/install-deps.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    dir=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j2
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j2
