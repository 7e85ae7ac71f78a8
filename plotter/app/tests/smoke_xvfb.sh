#!/bin/sh
# Run under xvfb-run: the real zorvane starts, shows its window "Planeten",
# and ends cleanly when asked to close, also when the close is given while a
# figure draws (the close then waits for the figure's end).
#   smoke_xvfb.sh ZORVANE WMCLOSE
set -eu
zorvane=$1
wmclose=$2

fail() {
    echo "smoke: $*" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

# Waits up to $1 tenths of a second for the program to end; its exit status.
ended() {
    i=0
    while kill -0 "$pid" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -le "$1" ] || return 1
        sleep 0.1
    done
    wait "$pid"
}

find_window() {
    wid=$(timeout 20 xdotool search --sync --name '^Planeten$' | head -n 1)
    [ -n "$wid" ] || fail "no window titled Planeten"
    [ "$(xdotool getwindowname "$wid")" = Planeten ] || fail "wrong title"
    sleep 0.5
}

# 1. Start and close.
"$zorvane" &
pid=$!
find_window
"$wmclose" "$wid"
ended 100 || fail "did not end after its close, or ended with an error"

# 2. A close during a figure: v2 at speed 30 draws for 21 × 0.3 s.
"$zorvane" &
pid=$!
find_window
# The window sits at the screen's top-left on a bare X server; its area below
# the menu bar is 410 pixels high, the speed bar's right arrow ends 602 pixels
# from the left, 32 to 49 pixels below the menu bar.
height=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$((height - 410))
xdotool mousemove 593 $((menu + 40)) click --repeat 29 --delay 60 1
sleep 0.3
# "Venus", then its fifth line, v2.
xdotool mousemove 28 $((menu / 2)) click 1
sleep 0.5
xdotool key Down Down Down Down Return
start=$(date +%s%N)
sleep 1
"$wmclose" "$wid"
ended 300 || fail "did not end cleanly after the figure"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -ge 6000 ] || fail "ended after $elapsed_ms ms, before the figure could have ended"
echo "smoke: closed $elapsed_ms ms after v2 began"
