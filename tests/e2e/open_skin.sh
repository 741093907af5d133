#!/usr/bin/env bash
# Skins opened from a file manager (the clock started with a skin file while
# it runs): the running clock shows the skin and offers to add it to the
# user's skins; a skin named as one the user has already is added beside it
# unless the user lets it replace that one. The user's own skin is never
# overwritten unasked, and the clock keeps the skin it shows. A first start
# with a skin file does the same.
. "$(dirname "$0")/clock_session.sh"
program_folder=$1
new_clock_home "$program_folder"
printf '[Default]\nSkin=Classic.clk\nHintSeen=1\n[Position]\nLeft=100\nTop=100\n' >"$CLOCK_HOME/vellamor.ini"
mkdir -p "$CLOCK_HOME/Downloads"
cp "$program_folder"/Textures/* "$CLOCK_HOME/Textures/"
cp "$CLOCK_HOME/Midnight.clk" "$CLOCK_HOME/Downloads/Night Owl.clk"
cp "$CLOCK_HOME/Glass.clk" "$CLOCK_HOME/Downloads/Classic.clk"
cp "$CLOCK_HOME/Classic.clk" "$CLOCK_HOME/classic.before"

start_clock "$program_folder"
wait_until 50 shown_clock_window "$CLOCK_PID" >/dev/null || fail "no clock window"

# open_skin FILE KEY...: a second start with the file hands it over and ends;
# each question the running clock then asks is answered with a key.
open_skin() {
    local file=$1 key box
    shift
    "$program_folder/vellamor" "$file" >>"$CLOCK_HOME/clock.log" 2>&1 || fail "the second start with $file failed"
    for key in "$@"; do
        box=$(wait_until 50 clock_question "$CLOCK_PID") || fail "no question for $file"
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        sleep 0.3
        xdotool key "$key"
        wait_until 50 eval '! is_viewable "$box"' || fail "the question stayed"
    done
}

# Added: the copy is the file, byte for byte.
open_skin "$CLOCK_HOME/Downloads/Night Owl.clk" y
wait_until 50 cmp -s "$CLOCK_HOME/Night Owl.clk" "$CLOCK_HOME/Downloads/Night Owl.clk" || fail "Night Owl was not added"

# Named as the user's Classic: "No" to replacing it adds "Classic 2".
open_skin "$CLOCK_HOME/Downloads/Classic.clk" y n
wait_until 50 cmp -s "$CLOCK_HOME/Classic 2.clk" "$CLOCK_HOME/Downloads/Classic.clk" || fail "Classic 2 was not added"
cmp -s "$CLOCK_HOME/Classic.clk" "$CLOCK_HOME/classic.before" || fail "the user's Classic was overwritten"

stop_clock
grep -qx 'Skin=Classic 2.clk' "$CLOCK_HOME/vellamor.ini" || fail "the clock does not keep the opened skin: $(grep Skin= "$CLOCK_HOME/vellamor.ini")"

# A first start with a skin file shows it once the clock is up; not added,
# the clock keeps it where it lies.
start_clock "$program_folder" "$CLOCK_HOME/Downloads/Night Owl.clk"
box=$(wait_until 100 clock_question "$CLOCK_PID") || fail "no offer at a first start with a skin"
xdotool windowactivate --sync "$box" 2>/dev/null || true
sleep 0.3
xdotool key n
wait_until 50 eval '! is_viewable "$box"' || fail "the question stayed"
stop_clock
grep -qxF "Skin=$CLOCK_HOME/Downloads/Night Owl.clk" "$CLOCK_HOME/vellamor.ini" ||
    fail "the clock does not keep the skin it was started with: $(grep Skin= "$CLOCK_HOME/vellamor.ini")"
