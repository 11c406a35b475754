# bash completion for morvane-cli: its commands, each command's options, and files or folders
# where a command takes them.
_morvane_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="encrypt decrypt list create-system show-system copy-system delete-system
                    restore-system encipher decipher merge extract help --version"
    local command="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            -*) ;;
            *) command=$word; break ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands --help --quiet" -- "$cur"))
        return
    fi
    case $prev in
        --key1 | --key2 | --key3 | --name | --key1-count | --key2-count | --key3-count | --depth)
            return ;;
        --style)
            COMPREPLY=($(compgen -W "low medium high" -- "$cur"))
            return ;;
    esac

    local options="--help --quiet"
    local takes=files
    case $command in
        encrypt) options+=" --wipe --key1 --key2 --key3"; takes=folders ;;
        decrypt) options+=" --replace --key1 --key2 --key3"; takes=folders ;;
        encipher | decipher) options+=" --key1 --key2 --key3" ;;
        merge) ;;
        extract) options+=" --replace" ;;
        create-system)
            options+=" --name --key1-count --depth --key2-count --key3-count --style"
            takes=none ;;
        copy-system | restore-system) takes=folders ;;
        delete-system) options+=" --yes"; takes=none ;;
        help)
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return ;;
        *) takes=none ;;
    esac

    if [[ $cur == -* || $takes == none ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $takes == folders ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _morvane_cli morvane-cli
