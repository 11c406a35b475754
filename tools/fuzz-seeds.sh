#!/usr/bin/env bash
# Writes the fuzz targets' seed corpus (tests/fuzz/corpus/) from files the program writes
# itself: a System made by morvane-cli, the lists and records an encryption leaves, a merge
# container and its encrypted form.
#   fuzz-seeds.sh [BUILD_DIR]   (default build; morvane-cli must be built there)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(cd "${1:-build}" && pwd)/src/cli/morvane-cli
corpus=$PWD/tests/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRISEL_PREFIX=$work/prefix
run() { "$cli" --quiet "$@" >/dev/null; }

run create-system --name Seeds --depth 20 --key1-count 2 --key2-count 3 --key3-count 3 --style high
hard=$BRISEL_PREFIX/drive_c/brisel/hard
mkdir -p "$BRISEL_PREFIX/drive_c/fz"
printf 'first file\r\n' >"$BRISEL_PREFIX/drive_c/fz/one.txt"
printf '' >"$BRISEL_PREFIX/drive_c/fz/empty.dat"
head -c 300 /dev/zero | tr '\0' 'x' >"$BRISEL_PREFIX/drive_c/fz/Two.bin"
run merge 'c:\fz' "$work/merged"
cp "$BRISEL_PREFIX/drive_c/fz/one.txt" "$work/one.txt"
run encrypt --key1 1 --key2 2 --key3 3 'c:\fz'
cp "$BRISEL_PREFIX/drive_c/fz/brisel1.enc" "$work/encrypted"

rm -rf "$corpus"
seed() { # seed TARGET NAME < bytes
    mkdir -p "$corpus/$1"
    cat >"$corpus/$1/$2"
}
seed merge_header merged <"$work/merged"
{ printf '\0'; cat "$work/merged"; } | seed container_split stored-paths
{ printf '\2'; cat "$work/merged"; } | seed container_split into-folder
{ printf '\3'; cat "$work/encrypted"; } | seed container_split deciphered
# A depth byte of 17 stands for depth 20; then the first record without its line end.
{ printf '\21'; head -c 200 "$hard/system/k2.dat"; } | seed key_records k2-record
{ printf '\21'; head -c 273 "$hard/system/k3.bin"; } | seed key_records k3-record
seed key1_directory k1.dat <"$hard/system/k1.dat"
seed system_files sysname.dat <"$hard/system/sysname.dat"
seed system_files sysdepth.dat <"$hard/system/sysdepth.dat"
for file in k1.dat k2.dat k3.bin sysdepth.dat; do
    seed key_loader "$file" <"$hard/system/$file"
    seed load_system "$file" <"$hard/system/$file"
done
seed dirs_file dirs.dat <"$hard/dirs.dat"
seed backup_path backpath.dat <"$hard/backpath.dat"
seed paths_file paths.dat <"$hard/backup/paths.dat"
# The journal as an encryption writes it before it deletes the plain files: each file with its
# identity, or, as older journals hold them, the files alone.
printf 'encrypt-deleting\0c:\\victim\\\0brisel1.enc\0c:\\brisel\\hard\\backup\\\0c:\\victim\\a.txt\0identity 2049 1311 7 1700000000123456789 1700000000987654321\0' |
    seed work_journal encrypt-deleting-identities
printf 'encrypt-wiping\0c:\\victim\\\0brisel1.enc\0c:\\brisel\\hard\\backup\\\0c:\\victim\\a.txt\0identity 2049 1311 7 -5 0\0c:\\victim\\b.txt\0identity 2049 1312 7 0 -1\0' |
    seed work_journal encrypt-wiping-identities
printf 'encrypt-deleting\0c:\\victim\\\0brisel1.enc\0c:\\brisel\\hard\\backup\\\0c:\\victim\\a.txt\0' |
    seed work_journal encrypt-deleting
printf 'decrypt-extracting\0c:\\victim\\\0brisel1.enc\0c:\\brisel\\hard\\backup\\\0c:\\victim\\\0' |
    seed work_journal decrypt-extracting
for text in ' 7' '12abc' '-3.5' '1e3' ' 20 ' '99999999999999999999'; do
    printf '%s' "$text" | seed key_box_numbers "$(printf '%s' "$text" | od -An -tx1 | tr -d ' \n')"
done
for n in 1 2 3; do
    python3 -c "import random,sys; random.seed($n); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(200 * $n)))" |
        seed cipher_kernels "random-$n"
done
echo "seeds written to $corpus"
