#!/bin/sh
# zorvane's command line for figures of one's own and animations, without
# a display: --export takes a figure's text in place of an entry and draws
# exactly the entry's figure from the entry's text; a .gif is the figure
# growing, a frame a pass up to 25 a second; a text that is no figure, an
# option that does not fit the file, or a size or duration out of range
# ends with status 2, a message and no file.
#   own_figure_command.sh ZORVANE FIGURE_TRACE
set -u
zorvane=$1
trace=$2
. "$(dirname "$0")/command_checks.sh"

# An entry's text draws the entry's picture, byte for byte, caption included.
for entry in v2 ma_geo er_me; do
    text=$("$trace" --text "$entry")
    expect 0 "" --export "$entry" entry.svg
    mv "$work/out/entry.svg" "$work/entry.svg"
    expect 0 "" --export "$text" own.svg
    cmp -s "$work/entry.svg" "$work/out/own.svg" && pass || fail "$entry: its text does not export the same SVG"
done

# The animation: 21 passes of v2 in 21 frames of the chosen size.
expect 0 "" --export v2 stern.gif --duration 5 --size 300
frames=$(identify "$work/out/stern.gif" 2>/dev/null | grep -c ' 300x300+')
[ "$frames" -eq 21 ] && pass || fail "stern.gif has $frames frames of 300x300, not 21"
expect 0 "" --export "konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=5" eigen.GIF --duration 12.5
[ "$(identify "$work/out/eigen.GIF" 2>/dev/null | grep -c ' 1000x1000+')" -eq 6 ] && pass || fail "eigen.GIF"

expect 2 "keine Figur: Der Maßstab muss" --export "konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20" x.svg
expect 2 "keine Figur: Es fehlt" --export "konjunktion;S=310" x.gif
expect 2 "„--size 2001“" --export v2 x.gif --size 2001
expect 2 "„--duration 0.5“" --export v2 x.gif --duration 0.5
expect 2 "„--duration 1e3“" --export v2 x.gif --duration 1e3
expect 2 "gilt nur mit „--export“ in eine .gif-Datei" --export v2 x.png --duration 5
expect 2 "gilt nur mit „--export“" --duration 5
expect 2 "\\.svg, \\.png oder \\.gif" --export v2 x.jpg
expect 2 "„--figure“: keine Figur" --figure "geozentrisch;S=500"
# The core's sentence quotes a refused text once: a backslash stands as
# typed, a right-to-left override (U+202E) goes out escaped.
rlo=$(printf '\342\200\256')
expect 2 "„a\\\\b“ ist als „K“" --figure "konjunktion;S=310;K=a\\b;r=Erde;P=Venus-Erde;n=1;N=20"
expect 2 "„%E2%80%AEedrE“ ist als „K“" --figure "konjunktion;S=310;K=${rlo}edrE;r=Erde;P=Venus-Erde;n=1;N=20"
expect 2 "keine Figur „v2\\\\xe2\\\\x80\\\\xae1v“" --export "v2${rlo}1v" x.svg
expect 2 "schließen einander aus" --figure "konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20" --export v2 x.svg
# A folder that is not there: status 1, nothing written.
expect 1 "nicht geschrieben" --export v2 fehlt/x.gif

finish
