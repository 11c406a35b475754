#!/usr/bin/env bash
# The Linux and the Windows morvane-cli, given the same System and the same folder, write the
# same files byte for byte: the containers, paths.dat, dirs.dat and backpath.dat.  A container's
# last 64 bytes, the salt drawn for it and the check made with that salt, differ by design.  Each
# build then decrypts what the other wrote, giving back the bytes and the modification times.
#   check_same_bytes.sh LINUX_CLI WINDOWS_CLI WINE
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
wine=$3
work=$(mktemp -d /tmp/morvane-same-XXXXXX)
trap 'rm -rf "$work"' EXIT
linux=$work/linux
windows=$work/windows
keys=(--key1 2 --key2 3 --key3 1)

on_linux() { BRISEL_PREFIX=$linux "$linux_cli" --quiet "$@"; }
on_windows() { BRISEL_PREFIX="Z:$windows" "$wine" "$windows_cli" --quiet "$@"; }
fail() {
    echo "check_same_bytes: $*" >&2
    exit 1
}

# One System, made by the Linux build, in both prefixes.
on_linux create-system --name Same --depth 7 --key1-count 3 --key2-count 4 --key3-count 4 \
    >/dev/null
on_windows show-system >/dev/null # lays out the Windows prefix and the program's folders
cp "$linux"/drive_c/brisel/hard/system/* "$windows"/drive_c/brisel/hard/system/

# The same folder in both: text, binary, an empty file, a name with blanks, a subfolder (left
# alone).
plain=$work/plain
mkdir -p "$plain/sub"
printf 'alpha\r\nbeta\r\n' >"$plain/a.txt"
head -c 300000 /dev/urandom >"$plain/b.bin"
: >"$plain/empty"
printf 'with blanks' >"$plain/c d.txt"
printf 'not merged' >"$plain/sub/inner.txt"
# Times in whole seconds, which both hosts read alike (Windows keeps 100 ns steps).
touch -d @1700000000 "$plain"/*.txt "$plain/empty"
touch -d @946684800 "$plain/b.bin"
for prefix in "$linux" "$windows"; do
    cp -rp "$plain" "$prefix/drive_c/data"
done

on_linux encrypt "${keys[@]}" 'c:\data' >/dev/null
on_windows encrypt "${keys[@]}" 'c:\data' >/dev/null
compared=0
for file in data/brisel1.enc data/sub/inner.txt brisel/hard/backup/brisel1.enc \
    brisel/hard/backup/paths.dat brisel/hard/dirs.dat brisel/hard/backpath.dat; do
    [ -f "$linux/drive_c/$file" ] || fail "the Linux build wrote no $file"
    size=$(stat -c %s "$linux/drive_c/$file")
    [ "$size" = "$(stat -c %s "$windows/drive_c/$file")" ] || fail "$file differs in length"
    case $file in
    *.enc) size=$((size - 64)) ;;
    esac
    cmp -n "$size" "$linux/drive_c/$file" "$windows/drive_c/$file" ||
        fail "$file differs between the builds"
    compared=$((compared + 1))
done
[ "$(ls "$windows/drive_c/data")" = "$(printf 'brisel1.enc\nsub')" ] ||
    fail "the Windows build left other files in c:\\data: $(ls "$windows/drive_c/data")"

# Each build decrypts the other's container.
cp "$linux/drive_c/data/brisel1.enc" "$work/from-linux.enc"
cp "$windows/drive_c/data/brisel1.enc" "$linux/drive_c/data/brisel1.enc"
cp "$work/from-linux.enc" "$windows/drive_c/data/brisel1.enc"
on_linux decrypt "${keys[@]}" 'c:\data' >/dev/null
on_windows decrypt "${keys[@]}" 'c:\data' >/dev/null
times() { (cd "$1" && find . -maxdepth 1 -type f -printf '%f %T@\n' | sort); }
for prefix in "$linux" "$windows"; do
    diff -r "$plain" "$prefix/drive_c/data" || fail "decrypting in $prefix did not give the folder back"
    [ "$(times "$plain")" = "$(times "$prefix/drive_c/data")" ] ||
        fail "decrypting in $prefix did not give the times back"
done
echo "check_same_bytes: $compared files the same in both builds; each build decrypted the other's"
