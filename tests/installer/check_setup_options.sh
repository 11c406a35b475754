#!/usr/bin/env bash
# morvane-setup answers --help and --version, with the version morvane-cli tells, without a
# display and without touching the prefix; any other argument is refused with the usage.
#   check_setup_options.sh SETUP_PROGRAM CLI_PROGRAM
set -euo pipefail
setup=$1
cli=$2
work=$(mktemp -d)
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
expect 0 "^Usage: morvane-setup \[--help \| --version\]\$" "" --help
expect 0 "^Usage: morvane-setup" "" --version --help
expect 2 "" "^morvane-setup: unknown argument: --bogus\$" --bogus
expect 2 "" "^Usage: morvane-setup" -h
expect 2 "" "unknown argument: extra\$" --help extra
echo "morvane-setup's options checked"
