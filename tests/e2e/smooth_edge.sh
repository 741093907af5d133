#!/usr/bin/env bash
# Where a compositor runs (the tests' desktop has one), the round clock's
# window has an alpha channel and its edge blends with the desktop: along the
# edge the pixels are partly transparent, not cut in stair steps. Clicks still
# reach the clock only inside its outline.
. "$(dirname "$0")/clock_session.sh"
program_folder=$1 window_alpha=$2
new_clock_home "$program_folder"

printf '[Default]\nSkin=Classic.clk\nHintSeen=1\n[Position]\nLeft=100\nTop=100\n' >"$CLOCK_HOME/vellamor.ini"
start_clock "$program_folder"
window=$(wait_until 50 shown_clock_window "$CLOCK_PID") || fail "no clock window"
has_geometry() { [ "$(window_geometry "$window")" = "100 100 400 400" ]; }
wait_until 50 has_geometry || fail "geometry $(window_geometry "$window")"
sleep 1.5 # the first tick has drawn
alpha=$CLOCK_HOME/alpha.txt
"$window_alpha" "$window" >"$alpha" || fail "the window's contents could not be read"

# A cut edge has no partly transparent pixel; a smooth one about one for
# each pixel of its length (a circle of 400 is 1257 long), in every row but
# the few where the edge runs straight down.
read -r partial rows_without corner centre < <(awk '
    { n = 0; for (x = 1; x <= NF; ++x) if ($x > 0 && $x < 255) ++n; partial += n; if (n == 0) ++without }
    NR == 1 { corner = $1 } NR == 201 { centre = $201 }
    END { print partial, without + 0, corner, centre }' "$alpha")
[ "$partial" -ge 1200 ] || fail "only $partial partly transparent pixels along the edge"
[ "$rows_without" -le 4 ] || fail "$rows_without rows with a hard edge"
[ "$corner" = 0 ] && [ "$centre" = 255 ] || fail "corner alpha $corner, centre alpha $centre"

# A right click on the blended edge outside the outline (58, 58 is a third
# covered) is the desktop's; one on the face opens the clock's options.
options_shown() { xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name ' -  Options$' >/dev/null 2>&1; }
xdotool mousemove $((100 + 58)) $((100 + 58)) click 3
sleep 1
! options_shown || fail "a click outside the outline reached the clock"
xdotool key Escape
xdotool mousemove 300 300 click 3
wait_until 50 options_shown || fail "a click on the face did not reach the clock"
stop_clock
