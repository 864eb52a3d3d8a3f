# whole_number NAME DEFAULT [LEAST]: prints the whole number in the variable
# NAME, or DEFAULT when NAME is unset. Set but empty, not a whole number, or
# below LEAST (1 unless given: a count of no cases runs nothing) fails with a
# message naming NAME, rather than run other cases than were asked for. The
# same refusals as tests/support/CaseCounts.h and tests/web/counts.js.
# Sourced by the scripts that read counts and seeds:
#   cases=$(whole_number TROVARADICI_CORPUS_CASES 4000)
whole_number() {
    eval "whole_number_set=\${$1+set} whole_number_text=\${$1-}"
    if [ -z "$whole_number_set" ]; then
        echo "$2"
        return 0
    fi
    case $whole_number_text in
    '' | *[!0-9]*)
        echo "$1 is not a whole number: '$whole_number_text'" >&2
        return 2
        ;;
    esac
    # Past 18 digits the shell's arithmetic would wrap.
    whole_number_text=$(printf '%s' "$whole_number_text" | sed 's/^0*\(.\)/\1/')
    if [ ${#whole_number_text} -gt 18 ]; then
        echo "$1 is too large: '$whole_number_text'" >&2
        return 2
    fi
    if [ "$whole_number_text" -lt "${3:-1}" ]; then
        echo "$1 is below ${3:-1}: '$whole_number_text'" >&2
        return 2
    fi
    echo "$whole_number_text"
}
