#!/usr/bin/env bash
# Checks Morvane as the Debian package installed it: the programs on the PATH, the manual
# pages, and the command line making a System and encrypting a folder in a scratch prefix.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in Morvane morvane-cli morvane-setup; do
    command -v "$program" >/dev/null || { echo "$program is not on the PATH"; exit 1; }
done
for page in Morvane morvane-cli morvane-setup; do
    [ -f "/usr/share/man/man1/$page.1.gz" ] || { echo "no manual page for $page"; exit 1; }
done
morvane-cli --version
export BRISEL_PREFIX=$work/prefix
morvane-cli create-system --name Installed --depth 20
mkdir "$work/folder"
printf 'installed\n' >"$work/folder/file.txt"
morvane-cli encrypt --key1 1 --key2 1 --key3 1 "$work/folder"
[ -f "$work/folder/brisel1.enc" ] && [ ! -e "$work/folder/file.txt" ]
morvane-cli decrypt --key1 1 --key2 1 --key3 1 "$work/folder"
[ "$(cat "$work/folder/file.txt")" = installed ]
# The installed morvane-setup finds every file it copies, wherever it is started from: the
# programs beside it in /usr/bin, the help pages in /usr/share/morvane/help.  --install opens no
# window and needs no display.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY BRISEL_PREFIX="$work/setup-prefix" \
    morvane-setup --install) || { echo "the installed morvane-setup did not install everything"; exit 1; }
installed=$work/setup-prefix/drive_c/brisel/hard
for file in /usr/bin/Morvane /usr/bin/morvane-cli /usr/share/morvane/help/*; do
    cmp "$file" "$installed/$(basename "$file")" || { echo "morvane-setup did not copy $file"; exit 1; }
done
# The window starts from the installed files and finds its help pages.
[ -f /usr/share/morvane/help/over.htm ]
QT_QPA_PLATFORM=offscreen timeout 5 Morvane >/dev/null 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || { echo "Morvane ended at start with status $status"; exit 1; }
echo "installed package checked"
