#!/usr/bin/env bash
# Starts the real program on the X server of xvfb-run, finds its window by the
# caption, checks that the window shows something, clicks "Ende" and expects the
# program to end by itself with status 0. Then once more by keyboard: F2 opens
# the day overview, Ctrl+Q (the platform's quit keys) ends the program.
# usage: scripts/xvfb smoke.sh path/to/velmora
set -uo pipefail
program=$1
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

# Waits up to 10 s for a visible window whose caption contains $1 and prints its id.
window_named() {
    local found=
    for _ in $(seq 1 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# Expects the program to end by itself within 5 s with status 0; $1 says after what.
expect_clean_end() {
    for _ in $(seq 1 50); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"; status=$?
            pid=
            [ "$status" -eq 0 ] || { echo "program ended with status $status"; exit 1; }
            echo "ended cleanly after $1"
            return
        fi
        sleep 0.1
    done
    echo "program still running 5 s after $1"
    exit 1
}

"$program" & pid=$!
window=$(window_named VELMORA)
[ -n "$window" ] || { echo "no window titled VELMORA"; exit 1; }
# Give the first ticks time to fill the fields.
sleep 1.5

import -window "$window" "$shot" || { echo "cannot take a screenshot"; exit 1; }
size=$(identify -format '%w %h' "$shot")
[ "$size" = "755 464" ] || { echo "window is $size, expected 755 464"; exit 1; }
colours=$(convert "$shot" -format '%k' info:)
deviation=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "window $window: $size, $colours colours, grey deviation $deviation"
[ "$colours" -gt 100 ] || { echo "window looks blank"; exit 1; }

# Ende sits at (701, 433) with size 49 x 25 inside the window.
xdotool mousemove --window "$window" 715 445 click 1
expect_clean_end "the click on Ende"

"$program" & pid=$!
window=$(window_named VELMORA)
[ -n "$window" ] || { echo "no window titled VELMORA the second time"; exit 1; }
# Without a window manager a click on the organ wheel gives the window the keyboard.
xdotool mousemove --window "$window" 400 200 click 1
sleep 0.3
xdotool key F2
overview=$(window_named Tagesübersicht)
[ -n "$overview" ] || { echo "F2 opened no window titled Tagesübersicht"; exit 1; }
echo "F2 opened the day overview $overview"
# From the overview, which has the keyboard now.
sleep 0.3
xdotool key ctrl+q
expect_clean_end "Ctrl+Q"
