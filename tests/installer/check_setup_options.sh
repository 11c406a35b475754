#!/usr/bin/env bash
# morvane-setup answers --help and --version, with the version morvane-cli tells, without a
# display and without touching the prefix; any other argument is refused with the usage.  With
# --install it installs from a package's layout (bin/ and share/morvane/help/), wherever it is
# started from, and says what it could not find.
#   check_setup_options.sh SETUP_PROGRAM CLI_PROGRAM HELP_PAGES_FOLDER
set -euo pipefail
setup=$1
cli=$2
pages=$3
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
version=$("$cli" --version)
version=${version#morvane-cli }
[ -n "$version" ] || { echo "morvane-cli tells no version"; exit 1; }

fail() {
    echo "morvane-setup $arguments: $1"
    cat "$work/out" "$work/err"
    exit 1
}
# printed FILE PATTERN: the file holds a line matching the pattern, or nothing for an empty one.
printed() {
    if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -qE "$2" "$1"; fi
}
# expect STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENT...
expect() {
    local status=$1 out=$2 err=$3 got=0
    shift 3
    arguments="$*"
    # No display to be had: a window system started by mistake fails instead of opening a window.
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb BRISEL_PREFIX="$work/prefix" \
        "$setup" "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" -eq "$status" ] || fail "status $got, expected $status"
    printed "$work/out" "$out" || fail "standard output is not /$out/"
    printed "$work/err" "$err" || fail "standard error is not /$err/"
    [ ! -e "$work/prefix" ] || fail "touched the prefix"
}
expect 0 "^morvane-setup ${version//./\\.}\$" "" --version
expect 0 "^Usage: morvane-setup \[--install \| --help \| --version\]\$" "" --help
expect 0 "^Usage: morvane-setup" "" --install --help
expect 0 "^Usage: morvane-setup" "" --version --help
expect 2 "" "^morvane-setup: unknown argument: --bogus\$" --bogus
expect 2 "" "^Usage: morvane-setup" -h
expect 2 "" "unknown argument: extra\$" --help extra
expect 2 "" "^morvane-setup: --install is given once\$" --install --install

# A package's layout, with morvane-setup in it and started from elsewhere.
mkdir -p "$work/usr/bin" "$work/usr/share/morvane" "$work/elsewhere"
cp "$setup" "$work/usr/bin/morvane-setup"
printf 'the window\n' >"$work/usr/bin/Morvane"
printf 'the command line\n' >"$work/usr/bin/morvane-cli"
cp -r "$pages" "$work/usr/share/morvane/help"
installs() {
    arguments="--install ($1)"
    local got=0
    (cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
        BRISEL_PREFIX="$work/installed" "$work/usr/bin/morvane-setup" --install) \
        >"$work/out" 2>"$work/err" || got=$?
    [ "$got" -eq "$2" ] || fail "status $got, expected $2"
}
installs "complete" 0
printed "$work/out" "^Brisel Hard Disk Encryption Installed\$" || fail "not told it was installed"
printed "$work/err" "" || fail "printed on standard error"
hard=$work/installed/drive_c/brisel/hard
cmp "$work/usr/bin/Morvane" "$hard/Morvane" || fail "Morvane not copied"
[ -x "$hard/Morvane" ] && [ -x "$hard/morvane-cli" ] || fail "the programs cannot be run"
for page in "$pages"/*; do
    cmp "$page" "$hard/$(basename "$page")" || fail "$(basename "$page") not copied"
done
rm "$work/usr/share/morvane/help/enc.htm"
installs "a page missing" 2
printed "$work/out" "" || fail "printed on standard output"
printed "$work/err" "^Cannot copy enc\.htm: it is not in $work/usr/bin or $work/usr/share/morvane/help\.\$" ||
    fail "the missing page is not named"
grep -q "Installed" "$work/err" && fail "said it was installed"
echo "morvane-setup's options checked"
