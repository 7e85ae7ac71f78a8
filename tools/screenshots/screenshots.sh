#!/bin/sh
# Takes the screenshots that the programs' AppStream data show, from the real
# windows on a virtual X server, so that they never drift from what the
# programs show: velmora on 12 May 2026 at 14:05 (planetary hour 7), zorvane
# after drawing the Venus-Earth conjunction star ("Venus-Erde-Konj.").
# Writes OUTDIR/screenshots/velmora.png and zorvane.png, to be published
# under https://planeten.example/ as the metainfo files say.
#   screenshots.sh VELMORA ZORVANE OUTDIR
# Needs xvfb-run, xdotool, ImageMagick's import and faketime.
set -eu
velmora=$1
zorvane=$2
out=$3/screenshots
mkdir -p "$out"

if [ -z "${SCREENSHOTS_ON_XVFB:-}" ]; then
    SCREENSHOTS_ON_XVFB=1 exec "$(dirname "$0")/../../scripts/xvfb" "$0" "$@"
fi

# German dates whatever the machine's locale; one time zone so that the faked
# clock reads the same everywhere.
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

window_titled() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$window" ] || { echo "screenshots: no window titled $1" >&2; exit 1; }
    echo "$window"
}

finish() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# The wall clock stands at 14:05 when the program starts; timers keep real time.
FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@2026-05-12 14:05:00" "$velmora" 2>/dev/null &
pid=$!
window=$(window_titled 'VELMORA $')
sleep 1.5   # a few ticks of Timer1
import -window "$window" "$out/velmora.png"
finish
colours=$(convert "$out/velmora.png" -format %k info:)
[ "$colours" -gt 100 ] || { echo "screenshots: velmora's window looks blank" >&2; exit 1; }

"$zorvane" 2>/dev/null &
pid=$!
window=$(window_titled '^Planeten$')
sleep 0.5
# The window sits at the screen's top-left on a bare X server; the menu bar
# takes what the window is higher than its 410 pixels below it.
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$((height - 410))
# "Venus", then its fifth line, v2; at speed 1 its 21 passes take a moment.
xdotool mousemove 28 $((menu / 2)) click 1
sleep 0.5
xdotool key Down Down Down Down Return
xdotool mousemove 1200 1000
sleep 2
import -window "$window" "$out/zorvane.png"
finish
# The canvas, left below the menu bar, shows the figure's lines.
drawn=$(convert "$out/zorvane.png" -crop "380x380+20+$((menu + 20))" -threshold 50% -format '%[fx:mean < 0.99]' info:)
[ "$drawn" = 1 ] || { echo "screenshots: zorvane's canvas shows no figure" >&2; exit 1; }

echo "screenshots: $out/velmora.png $out/zorvane.png"
