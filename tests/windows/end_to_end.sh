#!/usr/bin/env bash
# The Windows programs as a user meets them, under Wine on an X display of their own: setup.exe
# from the release's folder installs into a fresh Wine prefix, the installed Morvane.exe creates
# a System, picks a folder in its tree by keyboard, encrypts it, puts a lost container back from
# its backup copy, decrypts it byte for byte, and File > Exit ends it.
#   end_to_end.sh RELEASE_FOLDER WINDOW_TEXTS_EXE
# RELEASE_FOLDER is what make_zip.sh lays out (Morvane.exe, morvane-cli.exe, setup.exe, the
# help pages); WINDOW_TEXTS_EXE prints a window's texts (tests/windows/WindowTexts.cpp).
set -euo pipefail
release=$(realpath "$1")
window_texts=$(realpath "$2")
# shellcheck source=tests/windows/wine_session.sh
source "$(dirname "$0")/wine_session.sh"

install() {
    (cd "$work" && "$wine" "$release/setup.exe" >/dev/null 2>&1) &
    local setup=$!
    window "Brisel Hard Disk Setup" >/dev/null
    expect_text "Brisel Hard Disk Setup" Button "&Install"
    xdotool key alt+i
    answer "Install Completed" "Brisel Hard Disk Encryption Installed" Return
    wait_until 20 "setup.exe to end" sh -c "! kill -0 $setup 2>/dev/null"
    for file in Morvane.exe morvane-cli.exe over.htm; do
        cmp -s "$release/$file" "$drive_c/brisel/hard/$file" || fail "setup.exe did not install $file"
    done
    [ -n "$(find "$drive_c/users" -path '*/Start Menu/Programs/Morvane.lnk')" ] ||
        fail "setup.exe did not put Morvane in the Start menu"
}

# System > Create System: a small System, its numbers typed over the defaults (Tab selects a
# box's text, so typing replaces it).
create_system() {
    xdotool key alt+s c
    window "Create System" >/dev/null
    xdotool type EndToEnd
    for number in 3 3 4 4; do # key 1's files, the depth, key 2's and key 3's records
        xdotool key Tab
        xdotool type "$number"
    done
    xdotool key alt+c
    answer "New System in Place" "New System has been created." Return
    wait_until 10 "Create System to close" gone "Create System"
    wait_until 10 "the System's name in the main window" main_shows "System EndToEnd"
    # Keys go on to the main window once it is active again.
    window "Brisel Hard Disk Encryptor" >/dev/null
}

# A few files: one of a few MB, an empty one, one with a blank in its name; a subfolder,
# which stays as it is.  The plain copy stays on the Linux side for the comparison.
make_folder() {
    plain=$work/plain
    mkdir -p "$plain/sub"
    head -c 3000000 /dev/urandom >"$plain/big.bin"
    : >"$plain/empty"
    printf 'a line\r\n' >"$plain/with blank.txt"
    printf 'left alone' >"$plain/sub/inner.txt"
    touch -d @1700000000 "$plain"/*
    touch -d @946684800 "$plain/big.bin"
    cp -rp "$plain" "$drive_c/e2e"
}

encrypt() {
    xdotool key alt+e
    answer "Done" "Encryption Completed" Return
    [ "$(ls "$drive_c/e2e")" = "$(printf 'brisel1.enc\nsub')" ] ||
        fail "after Encrypt C:\\E2e holds: $(ls "$drive_c/e2e" | tr '\n' ' ')"
    # The container is under the key components typed, and no others.
    "$wine" 'C:\brisel\hard\morvane-cli.exe' --quiet verify --key1 2 --key2 3 --key3 4 'C:\e2e' \
        >/dev/null || fail "the container is not under the key components 2 3 4"
}

# The container is lost from the folder; File > Backups > Restore Backup Encryptions puts its
# backup copy back.
restore_backup() {
    local container=$drive_c/e2e/brisel1.enc saved=$work/brisel1.enc
    mv "$container" "$saved"
    xdotool key alt+f b r
    window "Restore Backup Encryptions" >/dev/null
    expect_text "Restore Backup Encryptions" ListBox "brisel1.enc"
    xdotool key alt+a alt+t
    answer "Backups Restored" "1 backup copy was put back." Return
    xdotool key alt+c
    wait_until 10 "Restore Backup Encryptions to close" gone "Restore Backup Encryptions"
    window "Brisel Hard Disk Encryptor" >/dev/null
    cmp -s "$saved" "$container" || fail "Restore did not put the container back as it was"
}

decrypt() {
    xdotool key alt+t
    xdotool key alt+d
    answer "Done" "Decryption Completed" Return
    diff -r "$plain" "$drive_c/e2e" >&2 || fail "Decrypt did not give the folder back"
    times() { (cd "$1" && find . -type f -printf '%p %T@\n' | sort); }
    [ "$(times "$plain")" = "$(times "$drive_c/e2e")" ] ||
        fail "Decrypt did not give the files' times back"
}

# File > Exit asks, with a decrypted folder in the list, and ends the program once answered.
exit_program() {
    xdotool key alt+f x
    answer "Exit Confirmation" "Do you wish to continue to Exit?" y
    wait_until 20 "Morvane.exe to end" sh -c "! kill -0 $morvane 2>/dev/null"
}

start_display
start_wine
install
make_folder
start_morvane
create_system
pick_folder E2e
set_keys 2 3 4
encrypt
restore_backup
decrypt
exit_program
echo "end_to_end: installed, System created, picked by keyboard, encrypted, backup restored," \
    "decrypted byte for byte, exited"
