#!/usr/bin/env bash
# tools/bench_cli.sh BUILD_DIR [RUNS]
#
# Runs tavlo-cli and GNU diff alternately on the engine's benchmark data (W1, W2, W3 text pairs and the
# F1 folder trees), RUNS times each (default 5), and prints the medians of wall time and peak resident
# memory, with the ratio tavlo-cli / diff.
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

build=${1:?usage: tools/bench_cli.sh BUILD_DIR [RUNS]}
runs=${2:-5}
cli="$build/cli/tavlo-cli"
data="$build/bench-cli-data"

for tool in "$cli" "$build/bench/gen_text_data" "$build/bench/gen_trees"; do
    [ -x "$tool" ] || { echo "bench_cli: $tool is missing; build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "bench_cli: /usr/bin/time is missing (package time)" >&2; exit 2; }
command -v diff >/dev/null || { echo "bench_cli: GNU diff is missing (package diffutils)" >&2; exit 2; }

mkdir -p "$data"
# The data folder may be hard links into another build's copy: scratch and result files are removed before
# they are written, never truncated through the link.
rm -f "$data/time.out" "$data/run.out"
if [ ! -f "$data/w3-right.txt" ]; then
    "$build/bench/gen_text_data" "$data"
fi
if [ ! -d "$data/f1/right" ]; then
    "$build/bench/gen_trees" "$data/f1" >/dev/null
fi

# One run: wall seconds (from the shell's clock, microseconds) and peak RSS in KiB (from /usr/bin/time).
measure() {
    local out="$1"; shift
    local t0 t1 rss
    t0=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$data/time.out" "$@" >/dev/null 2>&1 || true
    t1=$EPOCHREALTIME
    rss=$(tail -n 1 "$data/time.out")
    awk -v a="$t0" -v b="$t1" -v m="$rss" 'BEGIN { printf "%.6f %d\n", b - a, m }' >>"$out"
}

printf '%-4s %-10s %10s %10s %7s %11s %11s %7s  %s\n' case options "tavlo s" "diff s" ratio "tavlo KiB" "diff KiB" ratio "targets (time, memory)"
bench_case() {
    local name="$1" targets="$2" tavlo_opts="$3" diff_opts="$4" left="$5" right="$6"
    local ta="$data/$name.tavlo" di="$data/$name.diff"
    rm -f "$ta" "$di"; : >"$ta"; : >"$di"
    for ((i = 0; i < runs; i++)); do
        # shellcheck disable=SC2086
        measure "$ta" "$cli" $tavlo_opts "$left" "$right"
        # shellcheck disable=SC2086
        measure "$di" diff $diff_opts "$left" "$right"
    done
    local tt dt tm dm
    tt=$(median "$ta" 1); dt=$(median "$di" 1); tm=$(median "$ta" 2); dm=$(median "$di" 2)
    awk -v n="$name" -v o="$tavlo_opts" -v tt="$tt" -v dt="$dt" -v tm="$tm" -v dm="$dm" -v g="$targets" \
        'BEGIN { printf "%-4s %-10s %10.3f %10.3f %7.2f %11d %11d %7.2f  %s\n", n, o, tt, dt, tt / dt, tm, dm, tm / dm, g }'
}

bench_case W1 "<= 0.25, <= 1.0" "-u" "-u" "$data/w1-left.txt" "$data/w1-right.txt"
bench_case W2 "<= 1.0" "-u" "-u" "$data/w2-left.txt" "$data/w2-right.txt"
bench_case W3 "<= 1.0" "-u" "-u" "$data/w3-left.txt" "$data/w3-right.txt"
bench_case F1 "<= 1.0" "-r -q" "-rq" "$data/f1/left" "$data/f1/right"

# Peak memory of large reports: the unified report of 10,000,000 lines whose difference search runs into
# its cost limit (a report of about 530 MB, written while it is produced), and W3 again, whose lines have
# nothing in common. Targets are the ratios to diff.
bench_large_reports() {
    local gen="$build/bench/gen_big_text"
    [ -x "$gen" ] || { echo "bench_cli: $gen is missing; build first" >&2; return 2; }
    [ -f "$data/big-right.txt" ] || "$gen" "$data"
    local saved_runs=$runs
    runs=$(( runs < 3 ? runs : 3 )) # diff needs about 20 s a run here
    bench_case 10M "<= 0.25, <= 1.0" "-u" "-u" "$data/big-left.txt" "$data/big-right.txt"
    runs=$saved_runs
    bench_case W3 "<= 1.0, <= 1.0" "-u" "-u" "$data/w3-left.txt" "$data/w3-right.txt"
}
bench_large_reports

# ---------------------------------------------------------------------------------------------------
# Side by side, binary pairs and start-up: tavlo-cli against diff -y, cmp -l and diff -q.
# The standard output of every run goes to a file, not to /dev/null: GNU cmp skips its work when its
# output is discarded. With TAVLO_CLI_BASELINE set to another tavlo-cli (an older build), each case also
# checks that both print the same bytes.
measure_to_file() {
    local out="$1"; shift
    local t0 t1 rss
    t0=$EPOCHREALTIME
    /usr/bin/time -f "%M %U %S" -o "$data/time.out" "$@" >"$data/run.out" 2>/dev/null || true
    t1=$EPOCHREALTIME
    read -r rss user sys < <(tail -n 1 "$data/time.out")
    awk -v a="$t0" -v b="$t1" -v m="$rss" -v u="$user" -v s="$sys" \
        'BEGIN { printf "%.6f %d %.3f\n", b - a, m, u + s }' >>"$out"
}

# TAVLO_CLI_BASELINE names the older tavlo-cli, or the build folder that holds it.
baseline_cli() {
    if [ -d "$TAVLO_CLI_BASELINE" ]; then echo "$TAVLO_CLI_BASELINE/cli/tavlo-cli"; else echo "$TAVLO_CLI_BASELINE"; fi
}

same_as_baseline() { # tavlo options and files
    [ -n "${TAVLO_CLI_BASELINE:-}" ] || return 0
    local new old
    new=$({ "$cli" "$@" 2>&1 || true; } | md5sum)
    old=$({ "$(baseline_cli)" "$@" 2>&1 || true; } | md5sum)
    if [ "$new" = "$old" ]; then echo "     output identical to the baseline"; else echo "     OUTPUT DIFFERS FROM THE BASELINE"; fi
}

# bench_peer NAME TARGETS "TAVLO OPTIONS" "PEER COMMAND" LEFT RIGHT
bench_peer() {
    local name="$1" targets="$2" tavlo_opts="$3" peer="$4" left="$5" right="$6"
    local ta="$data/$name.tavlo" pe="$data/$name.peer"
    rm -f "$ta" "$pe"; : >"$ta"; : >"$pe"
    for ((i = 0; i < runs; i++)); do
        # shellcheck disable=SC2086
        measure_to_file "$ta" "$cli" $tavlo_opts "$left" "$right"
        # shellcheck disable=SC2086
        measure_to_file "$pe" $peer "$left" "$right"
    done
    local tt pt tm pm
    tt=$(median "$ta" 1); pt=$(median "$pe" 1); tm=$(median "$ta" 2); pm=$(median "$pe" 2)
    awk -v n="$name" -v o="$tavlo_opts" -v p="$peer" -v tt="$tt" -v pt="$pt" -v tm="$tm" -v pm="$pm" -v g="$targets" \
        'BEGIN { printf "%-4s %-10s %10.3f %10.3f %7.2f %11d %11d %7.2f  %s (peer: %s)\n", n, o, tt, pt, tt / pt, tm, pm, tm / pm, g, p }'
    awk -v tc="$(median "$ta" 3)" -v pc="$(median "$pe" 3)" \
        'BEGIN { printf "     CPU s (user + system): %.3f %.3f, ratio %.2f\n", tc, pc, (pc > 0 ? tc / pc : 0) }'
    # shellcheck disable=SC2086
    same_as_baseline $tavlo_opts "$left" "$right"
}

# Runs that are mostly the program's start (a one-line pair, -q on an early difference): RUNS batches of 50
# starts of each program, alternated, each batch timed by bench/spawn_runs, which starts both programs the
# same way (posix_spawn). A loop in bash would time bash's fork of itself along with every start, which
# costs more than the start of either program here and swamps the difference. Printed: the medians of the
# batches' wall seconds, then of the children's CPU seconds (user + system).
bench_starts() { # NAME TARGETS "TAVLO OPTIONS" "PEER COMMAND" LEFT RIGHT
    local name="$1" targets="$2" tavlo_opts="$3" peer="$4" left="$5" right="$6"
    local spawn="$build/bench/spawn_runs" ta="$data/$name.tavlo" pe="$data/$name.peer"
    [ -x "$spawn" ] || { echo "bench_cli: $spawn is missing; build first" >&2; return 2; }
    rm -f "$ta" "$pe"; : >"$ta"; : >"$pe"
    for ((i = 0; i < runs; i++)); do
        # shellcheck disable=SC2086
        "$spawn" 50 "$data/run.out" "$cli" $tavlo_opts "$left" "$right" >>"$ta"
        # shellcheck disable=SC2086
        "$spawn" 50 "$data/run.out" $peer "$left" "$right" >>"$pe"
    done
    awk '{ print $1, $2 + $3 }' "$ta" >"$ta.cpu"; awk '{ print $1, $2 + $3 }' "$pe" >"$pe.cpu"
    awk -v n="$name" -v o="${tavlo_opts:-(50 runs)}" -v tt="$(median "$ta" 1)" -v pt="$(median "$pe" 1)" \
        -v tc="$(median "$ta.cpu" 2)" -v pc="$(median "$pe.cpu" 2)" -v g="$targets" -v p="$peer" \
        'BEGIN { printf "%-4s %-10s %10.3f %10.3f %7.2f %11s %11s %7s  %s (peer: %s)\n", n, o, tt, pt, tt / pt, "-", "-", "-", g, p
                 printf "     CPU s (user + system): %.3f %.3f, ratio %.2f\n", tc, pc, tc / pc }'
    rm -f "$ta.cpu" "$pe.cpu"
    # shellcheck disable=SC2086
    same_as_baseline $tavlo_opts "$left" "$right"
}

bench_side_by_side_and_binary() {
    for tool in "$build/bench/gen_binary_pair" cmp; do
        command -v "$tool" >/dev/null || { echo "bench_cli: $tool is missing" >&2; return; }
    done
    [ -f "$data/w4-right.txt" ] || "$build/bench/gen_text_data" "$data"
    bench_peer W1 "<= 0.25" "-y" "diff -y" "$data/w1-left.txt" "$data/w1-right.txt"
    bench_peer W3 "<= 0.5" "-y" "diff -y" "$data/w3-left.txt" "$data/w3-right.txt"
    bench_peer W3 "<= 1.0, CPU <= 3.0" "-y --color=always" "diff --color=always -y" "$data/w3-left.txt" \
        "$data/w3-right.txt"
    bench_peer W4 "<= 0.5" "-y" "diff -y" "$data/w4-left.txt" "$data/w4-right.txt"

    printf 'one\n' >"$data/s1-left.txt"; printf 'two\n' >"$data/s1-right.txt"
    bench_starts S1 "<= 1.0 (start-up)" "" "diff" "$data/s1-left.txt" "$data/s1-right.txt"

    # Two 1 GiB binary files: made for the measurement and deleted after it.
    local avail
    avail=$(df -Pk "$data" | awk 'NR == 2 { print $4 }')
    if [ "$avail" -lt $((6 * 1024 * 1024)) ]; then
        echo "B1   skipped: less than 6 GiB free for the 2 GiB binary pair"
        return
    fi
    "$build/bench/gen_binary_pair" "$data"
    bench_peer B1 "<= 0.3, <= 64 MiB" "" "cmp -l" "$data/b1-left.bin" "$data/b1-right.bin"
    bench_starts B1 "<= 1.0" "-q" "diff -q" "$data/b1-left.bin" "$data/b1-right.bin"
    bench_peer B1 "(hex)" "--hex" "cmp -l" "$data/b1-left.bin" "$data/b1-right.bin"
    # -q on two equal 1 GiB files: read to the end, in large pieces.
    cp "$data/b1-left.bin" "$data/b1-same.bin"
    bench_peer B1= "(equal)" "-q" "diff -q" "$data/b1-left.bin" "$data/b1-same.bin"
    rm -f "$data/b1-left.bin" "$data/b1-right.bin" "$data/b1-same.bin" "$data/run.out"
}
bench_side_by_side_and_binary

# ---------------------------------------------------------------------------------------------------
# Folder comparisons: F1, and two real trees, by default the Python 3.12 and 3.13 standard libraries
# under pyenv (without __pycache__ and site-packages; TAVLO_BENCH_TREE_LEFT / _RIGHT name others).
# Targets are the ratios to diff -rq and diff -ru.
bench_folders() {
    bench_peer F1 "<= 0.4" "-r -q" "diff -rq" "$data/f1/left" "$data/f1/right"
    local left=${TAVLO_BENCH_TREE_LEFT:-/root/.pyenv/versions/3.12.1/lib/python3.12}
    local right=${TAVLO_BENCH_TREE_RIGHT:-/root/.pyenv/versions/3.13.0/lib/python3.13}
    if [ ! -d "$left" ] || [ ! -d "$right" ]; then
        echo "PY   skipped: $left or $right is missing"
        return
    fi
    local skip="-x __pycache__ -x site-packages"
    bench_peer PY "<= 0.5" "-r -q $skip" "diff -rq $skip" "$left" "$right"
    bench_peer PY "<= 0.5, <= 2.0" "-r -u $skip" "diff -ru $skip" "$left" "$right"
    # The other folder reports of the same trees, for the comparison with the baseline only.
    if [ -n "${TAVLO_CLI_BASELINE:-}" ]; then
        local opts
        for opts in "-r" "-r -y" "-r --color=always -u" "-r --brief" "-r --stat"; do
            # shellcheck disable=SC2086
            echo "PY   $opts: $(same_as_baseline $opts $skip "$left" "$right")"
        done
    fi
}
bench_folders
