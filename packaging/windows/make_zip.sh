#!/usr/bin/env bash
# Morvane-windows-x64.zip from a Windows build: Morvane.exe, morvane-cli.exe and setup.exe
# (stripped; they need nothing beside them), the help pages beside them, where setup.exe copies
# them from and Morvane.exe looks for them, README.txt, and LICENSE, which setup.exe's window and
# the About window name.
#   make_zip.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
stage=$build/zip/Morvane
rm -rf "$build/zip"
mkdir -p "$stage"
for program in src/winapp/Morvane.exe src/cli/morvane-cli.exe src/winsetup/setup.exe; do
    x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$build/$program"
done
cp docs/help/* "$stage/"
# Windows' editors want CR LF.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE"
rm -f "$build/Morvane-windows-x64.zip"
(cd "$build/zip" && zip -qr -X "$build/Morvane-windows-x64.zip" Morvane)
echo "$build/Morvane-windows-x64.zip"
