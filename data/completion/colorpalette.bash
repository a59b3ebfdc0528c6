# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# bash completion for colorpalette: its options, the values of --order,
# --format, --vision and --confusable, and the constants' identifiers
# where a colour goes.

_colorpalette_identifiers()
{
    # From the program itself, so the list is always its own.
    "$1" --list --format csv 2>/dev/null | while IFS=, read -r identifier _; do
        [ "$identifier" = identifier ] || printf '%s\n' "$identifier"
    done
}

_colorpalette()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    local options="--help --help-all --version --list --nearest --contrast --simulate
        --confusable --order --format --count --on --min-contrast --vision --severity --filter"
    COMPREPLY=()
    case "$prev" in
        --order)
            mapfile -t COMPREPLY < <(compgen -W "name red green blue" -- "$cur")
            return ;;
        --format)
            mapfile -t COMPREPLY < <(compgen -W "text csv json gpl css" -- "$cur")
            return ;;
        --vision | --confusable)
            mapfile -t COMPREPLY < <(compgen -W "protan deutan tritan" -- "$cur")
            return ;;
        --severity)
            mapfile -t COMPREPLY < <(compgen -W "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0" -- "$cur")
            return ;;
        --nearest | --contrast | --simulate | --on)
            mapfile -t COMPREPLY < <(compgen -W "$(_colorpalette_identifiers "$program")" -- "$cur")
            return ;;
        --count | --min-contrast | --filter)
            return ;;
    esac
    if [[ "$cur" == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    fi
}
complete -F _colorpalette colorpalette
