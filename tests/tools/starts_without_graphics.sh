#!/usr/bin/env bash
# Commands that draw nothing start like any command-line tool: no Qt
# platform plugin (and with it no window system or font library) is loaded;
# render, which draws, loads the offscreen one.
set -euo pipefail
tool=${1:?usage: $0 VELLAMOR_TOOL}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export VELLAMOR_HOME=$home XDG_RUNTIME_DIR=$home
loaded() { LD_DEBUG=files "$tool" "$@" 2>&1 >/dev/null | grep -oE 'file=[^ ]*platforms/libq[a-z]*' | sort -u || true; }

for command in "alarms" "alarms add --daily 1 --time 7:00 --name Tea" "autostart off" "skin show $home/missing.clk" \
    "clocks add --zone Asia/Tokyo" "clocks"; do
    # shellcheck disable=SC2086 # the command's words
    plugins=$(loaded $command)
    [ -z "$plugins" ] || { echo "FAIL: $command loads $plugins" >&2; exit 1; }
done
[ -n "$(loaded render --skin default.clk -o "$home/clock.png")" ] || { echo "FAIL: render loads no platform plugin" >&2; exit 1; }
echo PASS
