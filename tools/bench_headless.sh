#!/usr/bin/env bash
# tools/bench_headless.sh BUILD_DIR [RUNS]
#
# The headless run of tavlo-app on the engine's benchmark data (the W1 pair and the F1 trees, shared with
# tools/bench_cli.sh), RUNS times each (default 5), medians printed:
# - the cost of one step that redraws: (a run with 200 "keys {F8}" steps - the same run without steps) / 200;
# - a run that only dumps, as a ratio to tavlo-cli --stat on the same inputs.
# Wall time is what the targets are about; CPU time (user + system) is printed beside it because a shared
# machine stretches wall time.
#
# With TAVLO_HEADLESS_BASELINE set to another tavlo-app (an older build), the dump and step output of both
# programs is compared on the same inputs and on the bundled examples, and any difference is reported.
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

build=${1:?usage: tools/bench_headless.sh BUILD_DIR [RUNS]}
runs=${2:-5}
app="$build/app/tavlo-app"
cli="$build/cli/tavlo-cli"
data="$build/bench-cli-data"

for tool in "$app" "$cli" "$build/bench/gen_text_data" "$build/bench/gen_trees"; do
    [ -x "$tool" ] || { echo "bench_headless: $tool is missing; build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "bench_headless: /usr/bin/time is missing (package time)" >&2; exit 2; }

mkdir -p "$data"
# The data folder may be hard links into another build's copy: scratch and result files are removed before
# they are written, never truncated through the link.
rm -f "$data/time.out" "$data/run.out"
[ -f "$data/w1-right.txt" ] || "$build/bench/gen_text_data" "$data"
[ -d "$data/f1/right" ] || "$build/bench/gen_trees" "$data/f1" >/dev/null

steps200=$(printf 'keys {F8};%.0s' $(seq 200))
steps200=${steps200%;}

# One run: wall seconds and CPU seconds.
measure() {
    local out="$1"; shift
    time_run "$out" "$data/time.out" "$@"
}

# Whether the baseline prints the same bytes (standard output, standard error and exit code) for these
# arguments.
same_as_baseline() {
    [ -n "${TAVLO_HEADLESS_BASELINE:-}" ] || return 0
    local new old
    new=$({ "$app" "$@" 2>&1; echo "exit $?"; } | md5sum)
    old=$({ "$TAVLO_HEADLESS_BASELINE" "$@" 2>&1; echo "exit $?"; } | md5sum)
    if [ "$new" = "$old" ]; then
        echo "    output identical to the baseline: ${*: -1}" | cut -c1-110
    else
        echo "    OUTPUT DIFFERS FROM THE BASELINE: $*" | cut -c1-200
        differs=1
    fi
}
differs=0
text_script='dump;keys {F8}{F8};dump;keys {PGDN};dump;keys {F7};dump;keys ^{END};dump;theme dark;dump'
folder_script='dump;keys {Down}{Down}{Down};dump;theme dark;dump'

bench_inputs() {
    local name="$1" stat_opts="$2" left="$3" right="$4"
    local none="$data/$name.none" many="$data/$name.f8" dump="$data/$name.dump" stat="$data/$name.stat"
    rm -f "$none" "$many" "$dump" "$stat"; : >"$none"; : >"$many"; : >"$dump"; : >"$stat"
    for ((i = 0; i < runs; i++)); do
        measure "$none" "$app" --headless "$left" "$right"
        measure "$many" "$app" --headless "$left" "$right" --steps "$steps200"
        measure "$dump" "$app" --headless "$left" "$right" --steps dump
        # shellcheck disable=SC2086
        measure "$stat" "$cli" $stat_opts "$left" "$right"
    done
    awk -v n="$name" -v a="$(median "$none" 1)" -v b="$(median "$many" 1)" -v ac="$(median "$none" 2)" \
        -v bc="$(median "$many" 2)" \
        'BEGIN { printf "%-3s keys {F8} step   %8.3f ms wall %8.3f ms CPU   (none %.3f s, 200 steps %.3f s)   target <= 1 ms\n",
                 n, (b - a) / 200 * 1000, (bc - ac) / 200 * 1000, a, b }'
    awk -v n="$name" -v d="$(median "$dump" 1)" -v s="$(median "$stat" 1)" -v dc="$(median "$dump" 2)" \
        -v sc="$(median "$stat" 2)" \
        'BEGIN { printf "%-3s dump only      %8.2f x wall  %8.2f x CPU    (dump %.3f s, tavlo-cli --stat %.3f s)   target <= 1.5 x\n",
                 n, d / s, dc / sc, d, s }'
}

check_inputs() {
    local left="$1" right="$2" script="$3"
    same_as_baseline --headless "$left" "$right" --steps dump
    same_as_baseline --headless "$left" "$right" --steps "$steps200"
    same_as_baseline --headless "$left" "$right" --steps "$script"
    same_as_baseline --headless "$left" "$right" --size 640x400 --steps "$script"
}

echo "headless run of tavlo-app, medians of $runs runs"
bench_inputs W1 "--stat" "$data/w1-left.txt" "$data/w1-right.txt"
bench_inputs F1 "-r --stat" "$data/f1/left" "$data/f1/right"
if [ -n "${TAVLO_HEADLESS_BASELINE:-}" ]; then
    root=$(cd "$(dirname "$0")/.." && pwd)
    check_inputs "$data/w1-left.txt" "$data/w1-right.txt" "$text_script"
    check_inputs "$data/f1/left" "$data/f1/right" "$folder_script"
    check_inputs "$root/examples/inventory-v1.txt" "$root/examples/inventory-v2.txt" "$text_script"
    same_as_baseline --headless --steps "$text_script"
    [ "$differs" = 0 ] || { echo "bench_headless: output differs from the baseline" >&2; exit 1; }
fi
