#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a desktop needs of it.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
for file in bin/Morvane bin/morvane-cli bin/morvane-setup \
            share/applications/Morvane.desktop \
            share/icons/hicolor/scalable/apps/morvane.svg \
            share/metainfo/io.github.morvane.Morvane.metainfo.xml \
            share/man/man1/morvane-cli.1.gz share/morvane/help/over.htm; do
    [ -e "$root/usr/$file" ] || { echo "missing: $file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/Morvane.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/io.github.morvane.Morvane.metainfo.xml"
"$root/usr/bin/morvane-cli" --version

bash "$(dirname "$0")/check_completion.sh" "$root/usr/share/bash-completion/completions/morvane-cli"
