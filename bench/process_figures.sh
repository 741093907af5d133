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

# Starts the virtual desktop of the tests (Xvfb, openbox, picom, a tray host)
# on display $1, with a work folder in $work; both go when the script ends.
# xserver_pid and compositor_pid name the processes whose CPU counts beside
# the client's.
start_measured_desktop() {
    work=$(mktemp -d /tmp/vellamor-bench.XXXXXX)
    . scripts/desktop-session.sh
    start_desktop_session "$1"
    trap 'stop_desktop_session; rm -rf "$work"' EXIT
    xserver_pid=${DESKTOP_PIDS[0]}
    compositor_pid=
    local pid
    for pid in "${DESKTOP_PIDS[@]}"; do
        [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = picom ] && compositor_pid=$pid
    done
    [ -n "$compositor_pid" ] || { echo "the desktop session has no compositor" >&2; exit 1; }
}
