#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it: its name, its file list, its
# dependencies, lintian, and the command line run from the unpacked package (a System made,
# a folder encrypted and decrypted byte for byte).
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# A packager's umask must not reach the package: made under the strictest one, every folder is
# still 0755, every file 0644 and every program 0755.
(umask 077 && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log") ||
    { cat "$work/cpack.log"; exit 1; }
deb=$work/out/morvane_${version}_amd64.deb
[ -f "$deb" ] || { echo "no package $deb"; ls "$work/out"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
loose=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/')
[ -z "$loose" ] || { echo "entries with modes other than 0755 and 0644:"; echo "$loose"; exit 1; }
for file in usr/bin/Morvane usr/bin/morvane-cli usr/bin/morvane-setup \
            usr/share/applications/Morvane.desktop \
            usr/share/icons/hicolor/scalable/apps/morvane.svg \
            usr/share/icons/hicolor/48x48/apps/morvane.png \
            usr/share/icons/hicolor/256x256/apps/morvane.png \
            usr/share/metainfo/io.github.morvane.Morvane.metainfo.xml \
            usr/share/man/man1/morvane-cli.1.gz \
            usr/share/bash-completion/completions/morvane-cli \
            usr/share/morvane/help/over.htm usr/share/morvane/help/enc-keys.png \
            usr/share/doc/morvane/copyright usr/share/doc/morvane/changelog.gz; do
    grep -qx "\./$file" "$work/files" || { echo "missing from the package: $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6widgets6; do
    grep -q "$library" <<<"$depends" || { echo "no dependency on $library"; exit 1; }
done

lintian --fail-on error --no-tag-display-limit "$deb"

dpkg-deb -x "$deb" "$work/root"
cli=$work/root/usr/bin/morvane-cli
export BRISEL_PREFIX=$work/prefix
"$cli" create-system --name Packaged --depth 20 --key1-count 2 --key2-count 50 --key3-count 50
mkdir -p "$work/folder"
head -c 300000 /dev/urandom >"$work/folder/one.bin"
printf 'a plain text\r\n' >"$work/folder/two.txt"
cp -a "$work/folder" "$work/original"
keys=(--key1 1 --key2 7 --key3 9)
"$cli" encrypt "${keys[@]}" "$work/folder"
[ -f "$work/folder/brisel1.enc" ] && [ ! -e "$work/folder/one.bin" ] ||
    { echo "the folder was not encrypted"; ls -la "$work/folder"; exit 1; }
"$cli" decrypt "${keys[@]}" "$work/folder"
diff -r "$work/original" "$work/folder"
echo "package $deb checked"
