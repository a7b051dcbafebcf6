# Shared by the bench scripts (sourced): timing one run, and the median of a column.

# One run of a command, its output dropped and its failure ignored: appends wall seconds (the shell's
# clock) and CPU seconds (user + system, from /usr/bin/time) to OUT. TIME_FILE is /usr/bin/time's scratch.
time_run() { # OUT TIME_FILE COMMAND...
    local out="$1" time_file="$2"; shift 2
    local t0 t1 cpu
    t0=$EPOCHREALTIME
    /usr/bin/time -f "%U %S" -o "$time_file" "$@" >/dev/null 2>&1 || true
    t1=$EPOCHREALTIME
    cpu=$(tail -n 1 "$time_file" | awk '{ print $1 + $2 }')
    awk -v a="$t0" -v b="$t1" -v c="$cpu" 'BEGIN { printf "%.6f %.3f\n", b - a, c }' >>"$out"
}

median() { # FILE COLUMN
    sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
