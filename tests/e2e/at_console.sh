#!/usr/bin/env bash
# Runs a command with a pseudo-terminal for its standard output, and for its standard input too
# unless a file is given, as a user at a console runs it, and writes what the terminal shows: the
# terminal's escape sequences taken out, a move of the cursor to the right as that many spaces,
# and no CR. Ends with the command's status; a run that outlasts a minute (keys that never
# reached the program, say) is stopped and ends with timeout's 124.
#   at_console.sh SHOWN STDIN_FILE|- COMMAND [ARG...]
set -euo pipefail
shown=$1 input=$2
shift 2
command=$(printf '%q ' "$@")
[[ $input == - ]] || command+="<$(printf '%q' "$input")"
status=0
# script hands the command line to $SHELL; it was quoted by this bash's printf %q (a line feed
# as $'\n'), which sh would read as other words, so this bash must read it.
SHELL=$BASH LANG=C.UTF-8 timeout 60 script -qec "$command" /dev/null </dev/null >"$shown.raw" ||
    status=$?
perl -pe 's/\e\][^\a]*\a//g; s/\e\[(\d+)C/" " x $1/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' \
    "$shown.raw" >"$shown"
exit "$status"
