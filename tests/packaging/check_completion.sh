#!/usr/bin/env bash
# Checks what the bash completion of morvane-cli offers: the commands, each command's options
# and the values of --style.  The offers are compared as sets: bash sorts them when it shows them.
#   check_completion.sh COMPLETION_FILE
set -euo pipefail
file=$1
completes() {
    local expected=$1
    shift
    local got
    got=$(bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _morvane_cli
                   printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' _ "$file" morvane-cli "$@")
    expected=$(printf '%s\n' $expected | sort | xargs)
    [ "$got" = "$expected" ] || { echo "completing '$*': '$got', expected '$expected'"; exit 1; }
}
completes "encrypt encipher" en
completes "--replace" decrypt --r
completes "high" create-system --name N --style h
completes "--help --quiet --yes" --quiet delete-system ""
completes "decrypt delete-system decipher" help de
completes "--version" help --v
completes "" encrypt --key1 ""
completes "--key1 --key2 --key3 --keys-from" decipher --key
completes "" create-system --depth ""
completes "--help --quiet" show-system ""
