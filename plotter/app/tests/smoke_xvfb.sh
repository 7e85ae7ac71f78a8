#!/bin/sh
# Run under xvfb-run: the real zorvane starts, shows its window "Planeten",
# and ends cleanly when asked to close, also when the close is given while a
# figure draws (the close then waits for the figure's end); once a figure is
# drawn, the wheel and a drag change the canvas, and 0 shows it whole again.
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

# 3. Zoom and pan a finished figure: the five-pointed star of v2, drawn at
# start in 21 passes of a hundredth of a second.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$zorvane" --figure 'konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20' &
pid=$!
find_window
sleep 2
height=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$((height - 410))
# The window's pixels, without a file format's time stamps.
shot() { import -window "$wid" -depth 8 "rgb:$work/$1"; }
# A click gives the canvas the focus (and its frame) and moves nothing at 1×.
xdotool mousemove 213 $((menu + 200)) click 1
sleep 0.5
shot whole
xdotool click 4 click 4
sleep 0.5
shot zoomed
cmp -s "$work/whole" "$work/zoomed" && fail "the wheel did not zoom"
xdotool mousedown 1 mousemove 230 $((menu + 220)) mousemove 260 $((menu + 250)) mouseup 1
sleep 0.5
shot panned
cmp -s "$work/zoomed" "$work/panned" && fail "the drag did not pan"
xdotool key 0
sleep 0.5
shot again
cmp -s "$work/whole" "$work/again" || fail "0 did not show the whole figure as before"
"$wmclose" "$wid"
ended 100 || fail "did not end after its close"
echo "smoke: wheel, drag and 0 on the finished figure"
