#!/usr/bin/env bash
# tools/same_output.sh NEW_CLI OLD_CLI DATA_DIR [TREE_LEFT TREE_RIGHT]
#
# Runs two builds of tavlo-cli with the same options on every text pair in DATA_DIR (NNN-left.txt and
# NNN-right.txt, as tools/gen_random_pairs.py writes them), and with -r on two trees when they are given,
# and compares standard output, standard error and exit code byte for byte. Prints each difference and
# ends with a count of the runs and of the differences; exits 1 when any run differs.
set -uo pipefail
new=${1:?usage: tools/same_output.sh NEW_CLI OLD_CLI DATA_DIR [TREE_LEFT TREE_RIGHT]}
old=${2:?}; data=${3:?}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
runs=0; bad=0
check() { # options and paths
    runs=$((runs + 1))
    "$new" "$@" >"$tmp/new.out" 2>"$tmp/new.err"; echo $? >>"$tmp/new.out"
    "$old" "$@" >"$tmp/old.out" 2>"$tmp/old.err"; echo $? >>"$tmp/old.out"
    if ! cmp -s "$tmp/new.out" "$tmp/old.out" || ! cmp -s "$tmp/new.err" "$tmp/old.err"; then
        bad=$((bad + 1)); echo "DIFFERS: $*"
    fi
}
option_sets=("-u" "-u -w" "-u -i" "-u -w -i" "-y" "-y -w -i" "-y --color=always" "-y --color=always -w"
    "-y --color=always -i" "-y --color=always -w -i" "-u --color=always" "-u --color=always -w -i"
    "--stat" "--stat -w" "-q" "-u --strict" "-y --strict --color=always" "-y --width=60 --color=always" "-u -U 0" "--side-by-side --width=200")
for left in "$data"/*-left.txt; do
    right=${left%-left.txt}-right.txt
    for opts in "${option_sets[@]}"; do
        # shellcheck disable=SC2086
        check $opts "$left" "$right"
    done
done
if [ $# -ge 5 ]; then
    for opts in "-r" "-r -u" "-r -y" "-r --color=always -u" "-r --color=always -y" "-r -q" "-r --stat" \
        "-r -u -w -i" "-r --brief"; do
        # shellcheck disable=SC2086
        check $opts "$4" "$5"
    done
fi
echo "$runs runs, $bad differ"
[ "$bad" -eq 0 ]
