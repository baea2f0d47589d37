#!/usr/bin/env bash
# At a terminal nothing in the file acts on the screen: every control character of a name or a
# code (an escape sequence that would clear the screen, a title's, C1 in UTF-8 and as a lone byte,
# backspaces, DEL) shows as '?', in the listing and in the answer, and no byte of one reaches the
# terminal. A code ended by Ctrl-D rather than Enter has its answer on a line of its own.
#   terminal_output.sh WORK PROGRAM...
set -euo pipefail
work=$1
shift
mkdir -p "$work"
cd "$work"
program=$(printf '%q ' "$@")
failed=0
# runs the program on file $1 at a terminal that is typed $2, and writes what reached the terminal
# to $3; script types its own standard input there, and the terminal echoes nothing (-E never)
at_terminal() {
    printf "$2" | SHELL=$BASH timeout 60 script -E never -qec "$program $1" /dev/null >"$3"
}
expect_line() {  # a line that must be shown, and the file shown
    if ! tr -d '\r' <"$2" | grep -qxF -- "$1"; then
        echo "not shown at the terminal: '$1'; it showed:" >&2
        tr -d '\r' <"$2" | tail -c 400 | od -c | tail -n 12 >&2
        failed=1
    fi
}
printf 'Ana ab1\n\033[2J\033[HLaz ab2\n\033]0;naslov\007t ab3\nx\302\233y ab4\nz\233w ab5\na\b\bb\177 ab6\n' >esc.txt
at_terminal esc.txt 'ab2\n' shown
if LC_ALL=C grep -q $'[\033\b\a\177\233]' shown; then
    echo "a control byte of the file reached the terminal:" >&2
    od -c shown | head -n 20 >&2
    failed=1
fi
for line in 'Ana ab1' '?[2J?[HLaz ab2' '?]0;naslov?t ab3' 'x?y ab4' 'z?w ab5' 'a??b? ab6' \
    'Unesite sifru za pretragu: ime je: ?[2J?[HLaz'; do
    expect_line "$line" shown
done
# Ctrl-D after the code (twice: once ends the line, once the input), and Ctrl-D alone.
printf 'ana ab12\n' >imenik.txt
at_terminal imenik.txt 'ab12\004\004' shown
expect_line 'Unesite sifru za pretragu: ' shown
expect_line 'ime je: ana' shown
at_terminal imenik.txt '\004' shown
expect_line 'Unesite sifru za pretragu: ' shown
expect_line 'nema' shown
# The longest name, answered on a line of its own after Ctrl-D: the answer's room holds it.
printf 'abcdefghijklmnopqrs ab1\n' >najduze.txt
at_terminal najduze.txt 'ab1\004\004' shown
expect_line 'ime je: abcdefghijklmnopqrs' shown
exit "$failed"
