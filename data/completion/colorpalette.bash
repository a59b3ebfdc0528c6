# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# bash completion for colorpalette: its options, the values of --order,
# --format, --vision, --severity and --confusable, and the constants'
# identifiers and the CSS names where a colour goes; a value after the
# option or after "=" (--order=green). After --scan, the scanner's own
# options, and files and folders.

# The identifiers and CSS names that the word begins, case ignored, and the
# identifiers whose name after "cl" it begins: "cri" offers crimson and
# clCrimson, as the program reads both.
_colorpalette_colours()
{
    local word=${2,,} name lower
    # From the program itself, so the names are always its own.
    while IFS= read -r name; do
        lower=${name,,}
        if [[ "$lower" == "$word"* || ("$lower" == cl* && "${lower#cl}" == "$word"*) ]]; then
            printf '%s\n' "$name"
        fi
    done < <("$1" --colour-names 2>/dev/null)
}

_colorpalette()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    local options="--help --help-all --version --list --nearest --describe --contrast --simulate
        --confusable --pairs --order --format --count --on --min-contrast --vision --severity
        --filter --template --scan --lsp"
    local scanning= word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        [[ "$word" == --scan ]] && scanning=1
    done
    if [[ -n "$scanning" ]]; then
        options="--help --format --max-delta --definitions --names --check --fix --fix-template
            --diff --threads --max-size"
    fi
    COMPREPLY=()
    # "--order=g": bash splits it at "=" as COMP_WORDBREAKS says, into
    # "--order", "=" and "g"; without "=" among the breaks it is one word.
    if [[ "$cur" == "=" ]]; then
        cur=""
    elif [[ "$prev" == "=" ]] && ((COMP_CWORD >= 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ "$cur" == --*=* ]]; then
        prev=${cur%%=*}
        cur=${cur#*=}
        # The word handed back replaces all of "--order=g".
        local keep=${prev}=
    fi
    local words=""
    case "$prev" in
        --order)
            words="name red green blue" ;;
        --format)
            if [[ -n "$scanning" ]]; then
                words="text json sarif"
            else
                # gpl and css are --list's alone: with another command, only
                # the three every command takes.
                words="text csv json gpl css"
                for word in "${COMP_WORDS[@]:1}"; do
                    case "$word" in
                        --nearest | --describe | --contrast | --simulate | --confusable | \
                            --pairs | --nearest=* | --describe=* | --contrast=* | --simulate=* | \
                            --confusable=*)
                            words="text csv json"
                            break ;;
                    esac
                done
            fi ;;
        --fix-template)
            words="cpp= python= javascript= typescript= swift= kotlin= android= css= pascal=" ;;
        --max-delta | --threads | --max-size)
            return ;;
        --vision | --confusable)
            words="protan deutan tritan achromat protanopia deuteranopia tritanopia
                achromatopsia" ;;
        --min-contrast)
            words="3 4.5 7" ;;
        --severity)
            words="0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0" ;;
        --nearest | --describe | --contrast | --simulate | --on)
            mapfile -t COMPREPLY < <(_colorpalette_colours "$program" "$cur")
            # Tab puts in what the names have in common, even when that is
            # less than was typed ("c" for crimson and clCrimson after
            # "cri"): there, only the names that go on from the word are
            # offered. Listing them (a second Tab, M-?) shows them all.
            if ((COMP_TYPE == 9)); then
                local name starting=() after_cl=()
                for name in "${COMPREPLY[@]}"; do
                    [[ "$name" == "$cur"* ]] && starting+=("$name")
                    [[ "$name" == cl"$cur"* ]] && after_cl+=("$name")
                done
                if ((${#starting[@]})); then
                    COMPREPLY=("${starting[@]}")
                elif ((${#after_cl[@]})); then
                    COMPREPLY=("${after_cl[@]}")
                fi
            fi
            [[ -n "${keep-}" ]] && COMPREPLY=("${COMPREPLY[@]/#/$keep}")
            return ;;
        --count | --filter | --template)
            return ;;
        *)
            if [[ "$cur" == -* ]]; then
                mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
            elif [[ -n "$scanning" ]]; then
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            fi
            return ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
    if [[ -n "${keep-}" ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$keep}")
    fi
}
complete -F _colorpalette colorpalette
