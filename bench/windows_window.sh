#!/usr/bin/env bash
# Morvane.exe under Wine, timed and printed (a benchmark, not a test):
#   - the start: from starting Morvane.exe, with the Wine server and its services running, to
#     its window with the drives in its tree;
#   - a 500 MB folder encrypted from the window against morvane-cli.exe encrypting another
#     folder of the same files, on the same machine in the same run, and the ratio.
#   windows_window.sh RELEASE_FOLDER WINDOW_TEXTS_EXE
# RELEASE_FOLDER is what packaging/windows/make_zip.sh lays out; WINDOW_TEXTS_EXE is the
# test helper build-windows/tests/windows/window-texts.exe.  Run under the build lock.
set -euo pipefail
release=$(realpath "$1")
window_texts=$(realpath "$2")
# shellcheck source=tests/windows/wine_session.sh
source "$(dirname "$0")/../tests/windows/wine_session.sh"

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc -l | xargs printf '%.2f'; }

install_quietly() {
    (cd "$work" && "$wine" "$release/setup.exe" --install >/dev/null)
    "$wine" 'C:\brisel\hard\morvane-cli.exe' --quiet create-system --name Bench --depth 3 \
        --key1-count 3 --key2-count 4 --key3-count 4 >/dev/null
}

# Five files of 100 MB each in C:\NAME.
make_folder() {
    mkdir -p "$drive_c/$1"
    for i in 1 2 3 4 5; do
        head -c 100000000 /dev/urandom >"$drive_c/$1/part$i.bin"
    done
}

close_morvane() {
    window "Brisel Hard Disk Encryptor" >/dev/null
    xdotool key alt+f x
    wait_until 20 "Morvane.exe to end" sh -c "! kill -0 $morvane 2>/dev/null"
}

time_start() {
    # The first start in a prefix also loads what Wine keeps for the later ones.
    start_morvane
    close_morvane
    local begin window tree reading
    begin=$(now)
    (cd "$work" && "$wine" 'C:\brisel\hard\Morvane.exe' >/dev/null 2>&1) &
    morvane=$!
    wait_until 20 "the window" shown "Brisel Hard Disk Encryptor"
    window=$(now)
    # The drives are listed as the start-up ends, and the tree then made current at (C:).
    wait_until 20 "the drives in the tree" main_shows '^SysTreeView32	 *(C:)$'
    tree=$(now)
    main_shows '^SysTreeView32	 *(C:)$'
    reading=$(seconds "$tree" "$(now)")
    echo "start to the window shown: $(seconds "$begin" "$window") s;" \
        "to the drives in its tree: $(seconds "$begin" "$tree") s" \
        "(read by polling; one reading takes $reading s)"
    sleep 0.5
    close_morvane
}

# The window first: the command line adds the folder it encrypts to the saved list, which the
# window would then load and select along with its own.
time_encryption() {
    make_folder Bigfolder
    make_folder Clicopy
    sync
    local begin cli window
    start_morvane
    pick_folder Bigfolder
    set_keys 2 3 4
    begin=$(now)
    xdotool key alt+e
    wait_until 600 "the window's encryption to end" shown Done
    window=$(seconds "$begin" "$(now)")
    answer Done "Encryption Completed" Return
    close_morvane
    begin=$(now)
    "$wine" 'C:\brisel\hard\morvane-cli.exe' --quiet encrypt --key1 2 --key2 3 --key3 4 \
        'C:\Clicopy' >/dev/null
    cli=$(seconds "$begin" "$(now)")
    echo "500 MB encrypted: Morvane.exe $window s, morvane-cli.exe $cli s," \
        "ratio $(echo "$window / $cli" | bc -l | xargs printf '%.2f')"
}

start_display
start_wine
install_quietly
time_start
time_encryption
