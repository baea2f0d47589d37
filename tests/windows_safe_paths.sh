#!/usr/bin/env bash
# Fails on any tracked path that a Windows checkout cannot hold: a reserved device name (with any
# extension), a character Windows forbids in names, a name ending in a dot or a space, or two
# paths that differ only in case.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
bad() { echo "not a Windows path: $1 ($2)" >&2; status=1; }
shopt -s nocasematch  # reserved names in any case (bash 3 too, which has no ${x^^})
while IFS= read -r -d '' path; do
    IFS=/ read -r -a parts <<<"$path"
    for part in "${parts[@]}"; do
        stem=${part%%.*}
        if [[ $stem =~ ^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$ ]]; then bad "$path" "reserved name $part"; fi
        if [[ $part == *[\<\>:\"\|?*\\]* ]]; then bad "$path" "forbidden character"; fi
        if [[ $part == *[.\ ] ]]; then bad "$path" "ends in a dot or a space"; fi
    done
done < <(git ls-files -z)
# every file and folder of the tree, each once
dupes=$(git ls-files | awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; i++) { p = p "/" $i; print p } }' \
    | sort -u | sort -f | uniq -di)
[[ -z $dupes ]] || bad "$dupes" "differs from another path only in case"
exit $status
