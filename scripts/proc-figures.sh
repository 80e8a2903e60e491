# What a running program costs, from /proc: its CPU share and the wakeups
# per second of each of its threads over `seconds`. Sourced by the measure
# scripts; needs `seconds` set.

proc_tick=$(getconf CLK_TCK)

# One line per thread: id, name, context switches so far; first the process's CPU ticks.
sample() {
    awk '{print $14 + $15}' "/proc/$1/stat"
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
            "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")"
    done
}

# measure PID LABEL: the figures over `seconds`.
measure() {
    local before after
    before=$(sample "$1")
    sleep "$seconds"
    after=$(sample "$1")
    awk -v label="$2" -v s="$seconds" -v tick="$proc_tick" '
        FNR == 1 { if (NR == 1) t0 = $1; else t1 = $1; next }
        NR == FNR { sw0[$1] = $3; next }
        { name[$1] = $2; d = $3 - sw0[$1]; if (d > 0) { w[$1] = d / s; total += d / s } }
        END {
            printf "%-28s CPU %5.2f %%   wakeups/s: all threads %6.1f\n", label,
                   (t1 - t0) / tick / s * 100, total
            for (id in w) if (w[id] >= 0.05) printf "    %-20s %7.1f\n", name[id], w[id]
        }' <(echo "$before") <(echo "$after")
}
