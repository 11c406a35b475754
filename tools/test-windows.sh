#!/usr/bin/env bash
# The Windows core: cross-built with MinGW-w64 in build-windows, its test programs run under
# Wine in a Wine prefix of their own (removed afterwards), its files compared byte for byte
# with those of the Linux build, the zip for Windows written, and its programs run end to end
# as a user would, in a fresh Wine prefix on an X display of their own.  Run by
# tools/test.sh --windows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --windows

# The Linux morvane-cli, for the comparison.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target morvane-cli

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-windows -j2

WINEPREFIX=$(mktemp -d /tmp/morvane-wine-XXXXXX)
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.  No menu builder:
# a shortcut saved under Wine would otherwise become a desktop entry in the real home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
xvfb=""
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Wine makes windows only on an X display: the Win32 windows' tests get one of their own when
# none is given.  The server writes its display's number once it takes connections.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1280x900x24 3>"$WINEPREFIX/display" >/dev/null 2>&1 &
    xvfb=$!
    while [ ! -s "$WINEPREFIX/display" ]; do
        kill -0 "$xvfb" || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    DISPLAY=:$(head -n1 "$WINEPREFIX/display")
    export DISPLAY
fi
# One Wine server and Wine's own services for the whole run, started here with their output
# elsewhere: started by a test program they would keep its output open, and ctest would wait
# for them.
("$wineserver" -p >/dev/null 2>&1 &)
"$wine" wineboot --init >/dev/null 2>&1

# A test program under Wine has been seen to end before its first line (no output, 20 ms), once
# in a whole run: what failed runs once more, and the stage fails if it fails again.
if ! ctest --test-dir build-windows --output-on-failure -j2 --timeout 1500; then
    echo "Running the Windows test programs that failed once more." >&2
    ctest --test-dir build-windows --output-on-failure --rerun-failed --timeout 1500
fi
bash tests/windows/check_same_bytes.sh build/src/cli/morvane-cli \
    build-windows/src/cli/morvane-cli.exe "$wine"
bash packaging/windows/make_zip.sh build-windows
# A hung window fails the run rather than holding it.
timeout 300 bash tests/windows/end_to_end.sh build-windows/zip/Morvane \
    build-windows/tests/windows/window-texts.exe
