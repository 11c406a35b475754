# shellcheck shell=bash
# Sourced: one Wine session on an X display of its own, and the steps that drive the programs'
# windows as a user would, each waiting for what it needs with a deadline.
#   window_texts=PATH_OF_WINDOW_TEXTS_EXE; source wine_session.sh; start_display; start_wine
#
# Keys are real key presses through the X server's XTEST extension (xdotool), given to the
# window that openbox, as the window manager, has made active: Wine takes them as it takes a
# user's.  A key goes out only once its window has been active for a moment, since Wine hears
# of an activation after the X server does; the state is then read back (the window's texts,
# its titles, the files) before the next step.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# No Mono or Gecko, and no menu builder: setup.exe's Start menu shortcut would otherwise become
# a desktop entry in the real home.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
work=$(mktemp -d /tmp/morvane-e2e-XXXXXX)
export WINEPREFIX=$work/prefix
xvfb="" window_manager=""

fail() {
    echo "$(basename "$0"): $*" >&2
    # The screen as it was, kept beside the removed work folder, where ImageMagick is there.
    if [ -n "${DISPLAY:-}" ] && import -window root "$work.png" 2>/dev/null; then
        echo "$(basename "$0"): the screen at the failure is $work.png" >&2
    fi
    exit 1
}
cleanup() {
    WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
    [ -z "$window_manager" ] || kill "$window_manager" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

# Polls COMMAND every tenth of a second until it succeeds; fails after SECONDS with WHAT.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "waited ${seconds}s for $what"
        sleep 0.1
    done
}

shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Waits for the window titled TITLE, has it active, and echoes its X id.
window() {
    local title=$1 id
    wait_until 60 "the window \"$title\"" shown "$title"
    id=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
    # Wine activates its new windows itself; a window left inactive is activated as a user's
    # click would.
    if ! wait_until_quietly 2 active_is "$id"; then
        xdotool windowactivate "$id" 2>/dev/null || true
        wait_until 10 "\"$title\" to be active" active_is "$id"
    fi
    sleep 0.5
    echo "$id"
}
# As wait_until SECONDS COMMAND..., failing with no word.
wait_until_quietly() (
    fail() { exit 1; }
    wait_until "$1" "" "${@:2}"
)

gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# What the window titled TITLE shows, one control a line (see WindowTexts.cpp).
texts() { "$wine" "$window_texts" "$1" 10 | tr -d '\r'; }
# Fails unless the window titled TITLE has a control of CLASS whose text holds TEXT.
expect_text() {
    local title=$1 class=$2 text=$3
    texts "$title" | grep "^$class	" | grep -qF "$text" ||
        fail "\"$title\" shows no $class with \"$text\"; it shows: $(texts "$title" | tr '\n\t' '| ')"
}
# Answers the message box titled TITLE whose text holds TEXT with KEY.
answer() {
    local title=$1 text=$2 key=$3
    window "$title" >/dev/null
    expect_text "$title" Static "$text"
    xdotool key "$key"
    wait_until 10 "\"$title\" to close" gone "$title"
}

# Whether openbox is still there and has taken the display.
window_manager_runs() {
    kill -0 "$window_manager" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x900x24 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    wait_until 20 "Xvfb" test -s "$work/display"
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    window_manager=$!
    wait_until 20 "openbox to take the display" window_manager_runs
}

start_wine() {
    # The server and Wine's own services live for the whole run, their output elsewhere.
    ("$wineserver" -p >/dev/null 2>&1 &)
    "$wine" wineboot --init >/dev/null 2>&1
    drive_c=$WINEPREFIX/drive_c
}

# Whether the main window shows a line matching PATTERN (grep's) among its texts.
main_shows() { texts "Brisel Hard Disk Encryptor" | grep -q "$1"; }

# Starts the installed Morvane.exe and waits for its tree to hold the keyboard.
start_morvane() {
    (cd "$work" && "$wine" 'C:\brisel\hard\Morvane.exe' >/dev/null 2>&1) &
    morvane=$!
    window "Brisel Hard Disk Encryptor" >/dev/null
    # Once started up, the tree has the focus and its first node, drive C:, is current.
    wait_until 20 "the tree to have (C:) current" main_shows '^SysTreeView32	 *(C:)$'
}

# Opens drive C: with the Right arrow key, goes to its folder NAME (as the tree shows it) by
# typing the name, adds it with Enter, and selects the list's entries with Select All's access
# key.
pick_folder() {
    local name=$1
    xdotool key Right
    sleep 0.5
    xdotool type --delay 80 "$name"
    wait_until 10 "the tree to reach C:\\$name" main_shows "^SysTreeView32	$name\$"
    xdotool key Return
    wait_until 10 "C:\\$name in the Selected Folders list" main_shows "^ListBox	  C:.$name\$"
    xdotool key alt+t
    wait_until 10 "C:\\$name to be selected" main_shows "^ListBox	\\* C:.$name\$"
}

# From Select All, Tab reaches Reset and then the three key boxes: each gets its number typed.
set_keys() {
    xdotool key Tab Tab
    for key in "$@"; do
        xdotool key End shift+Home
        xdotool type "$key"
        xdotool key Tab
    done
    local shown
    shown=$(texts "Brisel Hard Disk Encryptor" | grep '^ComboBox' | cut -f2 | tr '\n' ' ')
    [ "$shown" = "$* " ] || fail "the key boxes read $shown, not $*"
}
