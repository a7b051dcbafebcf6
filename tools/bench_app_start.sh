#!/usr/bin/env bash
# tools/bench_app_start.sh BUILD_DIR [RUNS]
#
# The windowed start of tavlo-app on an X server of its own (Xvfb, no window manager), RUNS times each
# (default 7), alternating, medians printed:
# - W1: tavlo-app on the engine's benchmark pair, until it shows the comparison, as a ratio to
#   tavlo-cli --stat on the same pair (target <= 1.5 x);
# - tavlo-app on two one-line files;
# - the floor: empty_window, Qt and the framework opening a window of the same size with nothing in it.
#
# "Shows the comparison" is timed by bench/first_frame_wait: from the launch to the first drawing into the
# window after its title has named both files (the render that sets that title is the one that draws the
# comparison). CPU time (user + system up to that moment) is printed beside the wall time, because a
# shared machine stretches wall time. With TAVLO_APP_BASELINE set to another tavlo-app (an older build),
# that program's W1 start is timed in the same rounds. Without Xvfb, or without the waiter (built only where the xcb
# DAMAGE headers are installed), the benchmark says so and is skipped.
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

build=${1:?usage: tools/bench_app_start.sh BUILD_DIR [RUNS]}
runs=${2:-7}
app="$build/app/tavlo-app"
cli="$build/cli/tavlo-cli"
wait_frame="$build/bench/first_frame_wait"
floor="$build/bench/empty_window"
data="$build/bench-cli-data"

if ! command -v Xvfb >/dev/null; then
    echo "bench_app_start: skipped, Xvfb is missing (package xvfb)"
    exit 0
fi
for tool in "$wait_frame" "$floor"; do
    [ -x "$tool" ] || { echo "bench_app_start: skipped, $tool was not built (package libxcb-damage0-dev)"; exit 0; }
done
for tool in "$app" "$cli" "$build/bench/gen_text_data"; do
    [ -x "$tool" ] || { echo "bench_app_start: $tool is missing; build first" >&2; exit 2; }
done
mkdir -p "$data"
[ -f "$data/w1-right.txt" ] || "$build/bench/gen_text_data" "$data"

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display number that no server holds.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
# -noreset: without it the server starts over whenever its last client leaves, that is after every start
# timed here, and spends about 50 ms of CPU on it while the next program runs; a desktop's server never
# does that between two programs.
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "bench_app_start: Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 2; }

export DISPLAY=":$display"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANGUAGE= LC_ALL= LANG=C.UTF-8
unset APPDATA
printf 'one line\n' >"$scratch/small-left.txt"
printf 'one line changed\n' >"$scratch/small-right.txt"

# One start: the waiter's "frame" and "cpu" fields.
start() {
    local out="$1" title="$2"; shift 2
    local line
    if ! line=$("$wait_frame" --title "$title" --timeout 60 -- "$@" 2>"$scratch/wait.err"); then
        echo "bench_app_start: no frame from $*" >&2
        cat "$scratch/wait.err" >&2
        exit 1
    fi
    awk '{ for (i = 1; i < NF; i += 2) f[$i] = $(i + 1); printf "%s %s\n", f["frame"], f["cpu"] }' \
        <<<"$line" >>"$out"
}

w1l="$data/w1-left.txt" w1r="$data/w1-right.txt"
: >"$scratch/w1"; : >"$scratch/stat"; : >"$scratch/small"; : >"$scratch/floor"; : >"$scratch/base"
for ((i = 0; i < runs; i++)); do
    start "$scratch/w1" "w1-left.txt ↔ w1-right.txt" "$app" "$w1l" "$w1r"
    time_run "$scratch/stat" "$scratch/time.out" "$cli" --stat "$w1l" "$w1r"
    start "$scratch/small" "small-left.txt ↔ small-right.txt" "$app" "$scratch/small-left.txt" "$scratch/small-right.txt"
    start "$scratch/floor" "empty window" "$floor"
    [ -z "${TAVLO_APP_BASELINE:-}" ] || start "$scratch/base" "w1-left.txt ↔ w1-right.txt" "$TAVLO_APP_BASELINE" "$w1l" "$w1r"
done

echo "windowed start of tavlo-app (Xvfb, no window manager), medians of $runs runs: launch to the first frame"
row() { # label file
    printf '%-38s %7.3f s wall %7.3f s CPU\n' "$1" "$(median "$2" 1)" "$(median "$2" 2)"
}
row "W1 pair" "$scratch/w1"
row "tavlo-cli --stat W1" "$scratch/stat"
row "two one-line files" "$scratch/small"
row "floor: empty window of the framework" "$scratch/floor"
[ -z "${TAVLO_APP_BASELINE:-}" ] || row "W1 pair, baseline tavlo-app" "$scratch/base"
awk -v w="$(median "$scratch/w1" 1)" -v s="$(median "$scratch/stat" 1)" -v wc="$(median "$scratch/w1" 2)" \
    -v sc="$(median "$scratch/stat" 2)" \
    'BEGIN { printf "W1 start / tavlo-cli --stat: %.2f x wall, %.2f x CPU   target <= 1.5 x\n", w / s, wc / sc }'
