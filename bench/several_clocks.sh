#!/usr/bin/env bash
# One clock against four: runs Vellamor on a virtual desktop (Xvfb, openbox,
# picom, a tray host) with one 400-pixel clock, then with four in the one
# program (the local time, Tokyo, Kathmandu and St. John's), and prints for
# each: client CPU, X server and compositor CPU over the same time, and the
# program's resident and proportional memory at the end, with four clocks'
# figures as ratios of one clock's.
#
# Usage: bench/several_clocks.sh [BUILD_FOLDER] [SECONDS] [DISPLAY_NUMBER]
#   SECONDS of steady running per run (60 by default). The machine should be
#   otherwise idle; compare ratios from one run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-60}
display_number=${3:-94}
settle=4 # seconds after the start before measuring

. bench/process_figures.sh
start_measured_desktop "$display_number"

# A fresh program folder with the first clock and, for four, three more, all
# at 400 pixels and side by side.
clock_home() {
    local clocks=$1 home=$work/home-$1 number
    rm -rf "$home"
    mkdir -p "$home"
    cp "$build"/bin/*.clk "$home"/
    printf '[Default]\nSkin=Classic.clk\nHintSeen=1\n[Size]\nLastOne=400\n[Position]\nLeft=0\nTop=40\n' >"$home/vellamor.ini"
    if [ "$clocks" = 4 ]; then
        printf '[Clocks]\nOthers=2,3,4\n' >>"$home/vellamor.ini"
        local zones=(- - Asia/Tokyo Asia/Kathmandu America/St_Johns) places=(- - "420 40" "840 40" "0 460")
        for number in 2 3 4; do
            read -r left top <<<"${places[$number]}"
            printf '[Clock %d]\nSkin=Classic.clk\nZone=%s\n[Clock %d Position]\nLeft=%d\nTop=%d\n[Clock %d Size]\nLastOne=400\n' \
                "$number" "${zones[$number]}" "$number" "$left" "$top" "$number" >>"$home/vellamor.ini"
        done
    fi
    echo "$home"
}

# Prints "client_ms xserver_ms compositor_ms rss_kb pss_kb" for a run.
measure_run() {
    local home pid
    home=$(clock_home "$1")
    VELLAMOR_HOME=$home "$build/bin/vellamor" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    local x0 c0 p0 x1 c1 p1
    x0=$(run_ns "$xserver_pid")
    c0=$(run_ns "$compositor_pid")
    p0=$(run_ns "$pid")
    sleep "$seconds"
    x1=$(run_ns "$xserver_pid")
    c1=$(run_ns "$compositor_pid")
    p1=$(run_ns "$pid")
    local memory
    memory=$(memory_kb "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(((p1 - p0) / 1000000)) $(((x1 - x0) / 1000000)) $(((c1 - c0) / 1000000)) $memory"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $seconds s per run"
read -r c1 x1 p1 r1 s1 < <(measure_run 1)
read -r c4 x4 p4 r4 s4 < <(measure_run 4)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v s="$seconds" -v c1="$c1" -v x1="$x1" -v p1="$p1" -v r1="$r1" -v s1="$s1" \
    -v c4="$c4" -v x4="$x4" -v p4="$p4" -v r4="$r4" -v s4="$s4" '
    function pct(ms) { return 100 * ms / (s * 1000) }
    function row(name, a, b, goal) { printf "%-28s %10.3f %10.3f %7.2f   %s\n", name, a, b, (a > 0 ? b / a : 0), goal }
    BEGIN {
        printf "%-28s %10s %10s %7s\n", "figure", "1 clock", "4 clocks", "ratio"
        row("client CPU (%)", pct(c1), pct(c4), "goal < 4")
        row("X server CPU (%)", pct(x1), pct(x4), "")
        row("compositor CPU (%)", pct(p1), pct(p4), "")
        row("RSS (MB)", r1 / 1024, r4 / 1024, "goal < 1.5")
        row("PSS (MB)", s1 / 1024, s4 / 1024, "goal < 1.5")
    }'
