#!/usr/bin/env bash
# tools/bench_headless.sh BUILD_DIR [RUNS]
#
# The headless run of tavlo-app on the engine's benchmark data (the W1 pair and the F1 trees, shared with
# tools/bench_cli.sh), RUNS times each (default 5), medians printed:
# - the cost of one step that redraws: (a run with 200 "keys {F8}" steps - the same run without steps) / 200;
# - a run that only dumps, as a ratio to tavlo-cli --stat on the same inputs;
# - for inputs that are big in another way (a pair of one-line files of 3,000,000 characters, the W1 pair of
#   1,000,000 lines, the F1 trees), the cost of a redrawing step as a ratio to the same step on a small pair
#   (the bundled examples, a folder pair of 80 files), and the long pair's dump-only run as a ratio to the
#   examples'. The redrawing step repaints every row in view without bringing new rows into it (the theme
#   switched back and forth in text mode, the selection moved down and up in folder mode), so that the
#   ratio shows what a frame costs for the size of the inputs rather than for new rows to shape.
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

for tool in "$app" "$cli" "$build/bench/gen_text_data" "$build/bench/gen_trees" "$build/bench/gen_long_lines"; do
    [ -x "$tool" ] || { echo "bench_headless: $tool is missing; build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "bench_headless: /usr/bin/time is missing (package time)" >&2; exit 2; }

mkdir -p "$data"
# The data folder may be hard links into another build's copy: scratch and result files are removed before
# they are written, never truncated through the link.
rm -f "$data/time.out" "$data/run.out"
[ -f "$data/w1-right.txt" ] || "$build/bench/gen_text_data" "$data"
[ -d "$data/f1/right" ] || "$build/bench/gen_trees" "$data/f1" >/dev/null
[ -d "$data/long/small-right" ] || { mkdir -p "$data/long" && "$build/bench/gen_long_lines" "$data/long"; }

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

# The cost of one redrawing step, in ms of wall and CPU time: (a run with 1000 steps - a run without) / 1000,
# medians of RUNS runs; the dump-only run's medians in seconds beside them. Sets step_wall, step_cpu,
# dump_wall and dump_cpu.
redraw_cost() {
    local name="$1" steps="$2" left="$3" right="$4"
    local none="$data/$name.rnone" many="$data/$name.rmany" dump="$data/$name.rdump"
    rm -f "$none" "$many" "$dump"; : >"$none"; : >"$many"; : >"$dump"
    for ((i = 0; i < runs; i++)); do
        measure "$none" "$app" --headless "$left" "$right"
        measure "$many" "$app" --headless "$left" "$right" --steps "$steps"
        measure "$dump" "$app" --headless "$left" "$right" --steps dump
    done
    step_wall=$(awk -v a="$(median "$none" 1)" -v b="$(median "$many" 1)" 'BEGIN { print (b - a) / 1000 * 1000 }')
    step_cpu=$(awk -v a="$(median "$none" 2)" -v b="$(median "$many" 2)" 'BEGIN { print (b - a) / 1000 * 1000 }')
    dump_wall=$(median "$dump" 1)
    dump_cpu=$(median "$dump" 2)
}

# One row: a big input's redrawing step against the small one's.
ratio_row() { # LABEL TARGET BIG_WALL BIG_CPU SMALL_WALL SMALL_CPU UNIT
    awk -v l="$1" -v t="$2" -v bw="$3" -v bc="$4" -v sw="$5" -v sc="$6" -v u="$7" \
        'BEGIN { printf "%-34s %6.2f x wall %6.2f x CPU   (%.3f against %.3f %s wall)   target <= %s x\n",
                 l, bw / sw, bc / sc, bw, sw, u, t }'
}

size_rows() {
    local theme folder examples_left="$root/examples/inventory-v1.txt" examples_right="$root/examples/inventory-v2.txt"
    theme=$(printf 'theme dark;theme light;%.0s' $(seq 500)); theme=${theme%;}
    folder=$(printf 'keys {Down};keys {Up};%.0s' $(seq 500)); folder=${folder%;}
    redraw_cost ex "$theme" "$examples_left" "$examples_right"
    local ex_w=$step_wall ex_c=$step_cpu ex_dw=$dump_wall ex_dc=$dump_cpu
    redraw_cost long "$theme" "$data/long/long-left.txt" "$data/long/long-right.txt"
    ratio_row "3M-character lines: dump only" 2 "$dump_wall" "$dump_cpu" "$ex_dw" "$ex_dc" s
    ratio_row "3M-character lines: redraw step" 1.5 "$step_wall" "$step_cpu" "$ex_w" "$ex_c" ms
    redraw_cost w1 "$theme" "$data/w1-left.txt" "$data/w1-right.txt"
    ratio_row "W1 (1M lines): redraw step" 1.3 "$step_wall" "$step_cpu" "$ex_w" "$ex_c" ms
    redraw_cost small "$folder" "$data/long/small-left" "$data/long/small-right"
    local sf_w=$step_wall sf_c=$step_cpu
    redraw_cost f1 "$folder" "$data/f1/left" "$data/f1/right"
    ratio_row "F1 trees: redraw step" 1.3 "$step_wall" "$step_cpu" "$sf_w" "$sf_c" ms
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
root=$(cd "$(dirname "$0")/.." && pwd)
echo "redrawing steps on big inputs against small ones (medians of $runs runs)"
size_rows
if [ -n "${TAVLO_HEADLESS_BASELINE:-}" ]; then
    check_inputs "$data/w1-left.txt" "$data/w1-right.txt" "$text_script"
    check_inputs "$data/f1/left" "$data/f1/right" "$folder_script"
    check_inputs "$root/examples/inventory-v1.txt" "$root/examples/inventory-v2.txt" "$text_script"
    check_inputs "$data/long/long-left.txt" "$data/long/long-right.txt" "$text_script"
    same_as_baseline --headless --steps "$text_script"
    [ "$differs" = 0 ] || { echo "bench_headless: output differs from the baseline" >&2; exit 1; }
fi
