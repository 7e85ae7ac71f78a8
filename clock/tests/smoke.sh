#!/usr/bin/env bash
# Starts the real program on the X server of xvfb-run, finds its window by the
# caption, checks that the window shows something, clicks "Ende" and expects the
# program to end by itself with status 0.
# usage: xvfb-run -a -s "-screen 0 1024x768x24" smoke.sh path/to/velmora
set -uo pipefail
program=$1
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

"$program" & pid=$!

window=
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name VELMORA 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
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

for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"; status=$?
        pid=
        [ "$status" -eq 0 ] || { echo "program ended with status $status"; exit 1; }
        echo "ended cleanly after the click on Ende"
        exit 0
    fi
    sleep 0.1
done
echo "program still running 5 s after the click on Ende"
exit 1
