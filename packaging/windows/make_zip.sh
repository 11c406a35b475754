#!/usr/bin/env bash
# Morvane-windows-x64.zip from a Windows build: morvane-cli.exe (stripped; it needs nothing
# beside it), the help pages and README.txt.
#   make_zip.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
stage=$build/zip/Morvane
rm -rf "$build/zip"
mkdir -p "$stage/help"
x86_64-w64-mingw32-strip -o "$stage/morvane-cli.exe" "$build/src/cli/morvane-cli.exe"
cp docs/help/* "$stage/help/"
# Windows' editors want CR LF.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
rm -f "$build/Morvane-windows-x64.zip"
(cd "$build/zip" && zip -qr -X "$build/Morvane-windows-x64.zip" Morvane)
echo "$build/Morvane-windows-x64.zip"
