# shellcheck shell=bash
# Sourced by the side-by-side benchmark scripts: what a process costs.

# Nanoseconds a process has run, all its threads that are alive.
run_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ total += $1 } END { printf "%d\n", total }'
}

# Resident and proportional memory of a process, in kB: "rss pss".
memory_kb() {
    awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } END { print r, p }' /proc/"$1"/smaps_rollup
}
