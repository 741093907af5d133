#!/usr/bin/env bash
# Several clocks in several zones in the real clock. Beside the local clock,
# the tool adds clocks of India (+5:30), Nepal (+5:45) and Newfoundland
# (-3:30 in January); each window shows, at the clock's time, the face the
# tool renders for its zone's minute, label included. Across the change to
# summer time in London, a London clock goes from 0:59 to 2:00. Stopped and
# started again, the clocks are all back; one removed through the tool goes.
# The clock's time is set through libfaketime's offset file.
. "$(dirname "$0")/clock_session.sh"
program_folder=$1
tool=$program_folder/vellamor-tool
new_clock_home "$program_folder"
faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_library" ] || fail "libfaketime is not installed"
export TZ=UTC

offset_file=$CLOCK_HOME/faketime-offset
set_time() {
    echo $(($(date -u -d "$1" +%s) - $(date +%s))) >"$offset_file"
}
on_set_time() {
    LD_PRELOAD=$faketime_library FAKETIME_TIMESTAMP_FILE=$offset_file FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}
start_several() {
    on_set_time start_clock "$program_folder"
    wait_until 50 clock_window "$CLOCK_PID" >/dev/null || fail "no clock window: $(cat "$CLOCK_HOME/clock.log")"
}
# The window of the clock whose title ends in " – LABEL".
labelled_window() {
    local id
    id=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name " – $1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# Points of the face, away from the seconds marker's band and the readout
# and label boxes, as offsets from the centre of a 400-pixel Classic clock:
# on the hour disc and on the minute ring.
face_points=()
for angle in 20 70 110 160 200 250 290 340; do
    face_points+=("$(awk -v a="$angle" 'BEGIN { r = a * 3.14159265 / 180; printf "%d %d", 60 * cos(r), -60 * sin(r) }')")
done
for angle in 20 70 110 160 225 315; do
    face_points+=("$(awk -v a="$angle" 'BEGIN { r = a * 3.14159265 / 180; printf "%d %d", 165 * cos(r), -165 * sin(r) }')")
done

# face_shows_zone WINDOW ZONE [LABEL]: the window shows the face the tool
# renders for the zone's minute at the clock's time. Fails, to be tried
# again, when the minute changed meanwhile.
face_shows_zone() {
    local window=$1 zone=$2 label=${3:-} minute x y w h point expected shown
    read -r x y w h < <(window_geometry "$window")
    minute=$(on_set_time env TZ="$zone" date +%H:%M)
    import -window root "$CLOCK_HOME/shot.png"
    "$tool" render --skin Classic.clk --time "$minute:00" --size "$w" --label "$label" -o "$CLOCK_HOME/expected.png" 2>/dev/null
    [ "$(on_set_time env TZ="$zone" date +%H:%M)" = "$minute" ] || return 1
    SHOWN_MINUTE=$minute
    for point in "${face_points[@]}"; do
        # shellcheck disable=SC2086 # the point's two numbers
        set -- $point
        expected=$(picture_pixel "$CLOCK_HOME/expected.png" $((w / 2 + $1)) $((h / 2 + $2)))
        shown=$(picture_pixel "$CLOCK_HOME/shot.png" $((x + w / 2 + $1)) $((y + h / 2 + $2)))
        [ "$shown" = "$expected" ] || { echo "$zone at $point: $shown not $expected" >&2; return 1; }
    done
}
faces_show_their_zones() {
    local clock
    face_shows_zone "$(clock_window "$CLOCK_PID")" UTC || return 1
    for clock in "Delhi Asia/Kolkata" "Kathmandu Asia/Kathmandu" "St. John's America/St_Johns"; do
        face_shows_zone "$(labelled_window "${clock% *}")" "${clock##* }" "${clock% *}" || return 1
    done
}

printf '[Default]\nSkin=Classic.clk\nHintSeen=1\n' >"$CLOCK_HOME/vellamor.ini"
set_time '2026-01-15 12:00:05'
start_several
"$tool" clocks add --zone Asia/Kolkata --label Delhi --skin Classic.clk >/dev/null || fail "cannot add Delhi"
"$tool" clocks add --zone Asia/Kathmandu --label Kathmandu --skin Classic.clk >/dev/null || fail "cannot add Kathmandu"
"$tool" clocks add --zone America/St_Johns --label "St. John's" --skin Classic.clk >/dev/null || fail "cannot add St. John's"
! "$tool" clocks add --zone Nowhere/Atlantis 2>/dev/null || fail "an unknown zone was taken"
for label in Delhi Kathmandu "St. John's"; do
    wait_until 50 labelled_window "$label" >/dev/null || fail "no window for $label"
done
wait_until 30 faces_show_their_zones || fail "a face does not show its zone's time"

# London, across the change to summer time: 0:59 GMT, then 2:00 BST.
set_time '2026-03-29 00:59:45'
"$tool" clocks add --zone Europe/London --label London --skin Classic.clk >/dev/null || fail "cannot add London"
wait_until 50 labelled_window London >/dev/null || fail "no window for London"
wait_until 30 face_shows_zone "$(labelled_window London)" Europe/London London || fail "London's face"
[ "$SHOWN_MINUTE" = 00:59 ] || fail "London showed $SHOWN_MINUTE before the change"
wait_until 200 eval '[ "$(on_set_time env TZ=Europe/London date +%H:%M)" = 02:00 ]'
wait_until 30 face_shows_zone "$(labelled_window London)" Europe/London London || fail "London's face after the change"
[ "$SHOWN_MINUTE" = 02:00 ] || fail "London showed $SHOWN_MINUTE after the change"

# Stopped and started again: every clock is back, in its zone.
set_time '2026-01-15 12:00:05'
kill -TERM "$CLOCK_PID"
wait_for_exit "$CLOCK_PID" 50 || fail "the clock did not end"
start_several
for label in Delhi Kathmandu "St. John's" London; do
    wait_until 50 labelled_window "$label" >/dev/null || fail "$label is not back after a restart"
done
wait_until 30 faces_show_their_zones || fail "a face does not show its zone's time after a restart"
listed=$("$tool" clocks)
[ "$(grep -c $'\t' <<<"$listed")" = 6 ] || fail "the tool lists: $listed"

# Removed through the tool: its window goes, the others stay.
number=$(awk -F'\t' '$4 == "Delhi" { print $1 }' <<<"$listed")
"$tool" clocks remove "$number" >/dev/null || fail "cannot remove Delhi"
wait_until 30 eval '! labelled_window Delhi >/dev/null' || fail "Delhi's window stayed"
labelled_window Kathmandu >/dev/null || fail "Kathmandu went with Delhi"
! "$tool" clocks remove 1 2>/dev/null || fail "the first clock was removed"
echo "PASS"
