#!/bin/sh
# zorvane's batch commands, run without any display: --list prints what
# figure-trace --list prints; --export writes an entry's whole figure as SVG
# or PNG and exits 0, and for a mistaken command line (status 2) or a file
# it cannot write (status 1) says why on standard error and leaves no file.
#   export_command.sh ZORVANE FIGURE_TRACE
set -u
zorvane=$1
trace=$2
. "$(dirname "$0")/command_checks.sh"

"$trace" --list >"$work/trace-list"
"$zorvane" --list >"$work/list" 2>"$work/err"
if [ $? -eq 0 ] && cmp -s "$work/list" "$work/trace-list"; then pass; else fail "--list differs from figure-trace --list"; fi

expect 0 "" --export v2 v2.svg
grep -q '<title>Venus-Erde-Konj.</title>' "$work/out/v2.svg" && [ "$(grep -c '<line ' "$work/out/v2.svg")" -eq 21 ] \
    && pass || fail "v2.svg lacks its title or its 21 lines"
# Its lines are figure-trace's 21 segments, in order, as the same floats.
"$trace" v2 >"$work/trace-v2"
python3 - "$work/out/v2.svg" "$work/trace-v2" <<'PYTHON' && pass || fail "v2.svg's lines differ from figure-trace v2"
import struct, sys, xml.etree.ElementTree as tree
def single(text):
    return struct.unpack('f', struct.pack('f', float(text)))[0]
svg = [tuple(single(line.get(k)) for k in ('x1', 'y1', 'x2', 'y2'))
       for line in tree.parse(sys.argv[1]).iter('{http://www.w3.org/2000/svg}line')]
trace = [tuple(single(v) for v in fields[2:6])
         for fields in (row.split() for row in open(sys.argv[2], encoding='utf-8')) if fields[1:2] == ['L']]
sys.exit(0 if len(trace) == 21 and svg == trace else 1)
PYTHON
expect 0 "" --export me_geo Merkur.png --size 300
head -c 8 "$work/out/Merkur.png" | od -An -c | grep -q 'P   N   G' && pass || fail "Merkur.png is no PNG"
expect 0 "" --size 20 --export plu_helio "Pluto heliozentrisch.PNG"

# --view: the part of the figure around X,Y (in its units) at a zoom, as
# the window shows it; a centre beyond the edge is moved onto the figure.
expect 0 "" --export v2 nah.png --view 155,80.5,4 --size 400
python3 - "$work/out/nah.png" <<'PYTHON' && pass || fail "nah.png is no 400-pixel PNG"
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
sys.exit(0 if data[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', data[16:24]) == (400, 400) else 1)
PYTHON
expect 0 "" --export v2 nah.svg --view 155,80.5,4
grep -q 'viewBox="116.25 41.75 77.5 77.5"' "$work/out/nah.svg" && grep -q 'clip-path="url(#view)"' "$work/out/nah.svg" \
    && [ "$(grep -c '<line ' "$work/out/nah.svg")" -lt 21 ] && pass || fail "nah.svg is not the view, clipped"
expect 0 "" --view 0,0,1000 --export plu_geo Ecke.svg
# (plu_geo is 12000 units across: a thousandth of it is 12.)
grep -q 'viewBox="0 0 12 12"' "$work/out/Ecke.svg" && pass || fail "Ecke.svg is not the top-left corner"
for view in 1,2 1,2,3,4 1,2,0.5 1,2,1001 -1,2,3 a,b,c "1, 2,3" 1,2,03 1,2,inf 1,2,nan ""; do
    literal=$(printf '%s' "$view" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    expect 2 "„--view $literal“: erwartet werden X,Y,ZOOM" --export v2 x.png --view "$view"
done
expect 2 "„--view“ gilt nur mit „--export“ in eine .svg- oder .png-Datei" --view 1,2,3
expect 2 "„--view“ gilt nur mit „--export“ in eine .svg- oder .png-Datei" --export v2 x.gif --view 1,2,3
expect 2 "Option „--view“ ist mehrfach angegeben" --export v2 x.png --view 1,2,3 --view 1,2,3

usage="„zorvane --help“ zeigt die Optionen"
expect 2 "keine Figur „v99“; „zorvane --list“ zeigt die Figuren" --export v99 x.svg
expect 2 "„lin“ ist ein Trennstrich" --export lin x.svg
expect 2 "verlangt einen Eintrag und eine Datei" --export v2
expect 2 "Option „--export“ verlangt einen Wert" --export
expect 2 "muss auf .svg, .png oder .gif enden" --export v2 x.jpg
expect 2 "überzähliges Argument „y.svg“" --export v2 x.svg y.svg
# A number is plain decimal digits: no blank, sign, leading zero or base.
for size in 0 -5 10001 abc 12.5 "" " 5" +5 010 0x10; do
    literal=$(printf '%s' "$size" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    expect 2 "„--size $literal“: erwartet wird eine ganze Zahl von 1 bis 10000" --export v2 x.png --size "$size"
done
expect 2 "„--size“ gilt nur mit „--export“" --size 100
expect 2 "schließen einander aus" --list --export v2 x.svg
expect 1 "^zorvane: $work/out/weg/x.svg nicht geschrieben: Den Ordner „$work/out/weg“ gibt es nicht\.$" \
    --export v2 "$work/out/weg/x.svg"

# Only a regular file or a new name is written. Behind a link, a FIFO and (as
# root, a device made here like /dev/full) a device stay what they are: status
# 1, the reason in German, and nothing beside them.
refused() {
    kind=$1 want_err=$2
    "$zorvane" --export v2 "$work/out/bild.svg" >"$work/stdout" 2>"$work/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "$want_err" "$work/err"; then
        fail "export over a link to a $kind: status $status (expected 1 and '$want_err')"
    elif [ "$(ls -A "$work/out" | tr '\n' ' ')" != "bild.svg ziel " ] || [ ! -L "$work/out/bild.svg" ]; then
        fail "export over a link to a $kind: left $(ls -A "$work/out")"
    else
        pass
    fi
}
rm -rf "$work/out" && mkdir "$work/out" && mkfifo "$work/out/ziel" && ln -s ziel "$work/out/bild.svg"
refused FIFO "und das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO)\.$"
[ -p "$work/out/ziel" ] && pass || fail "the FIFO is gone"
if [ "$(id -u)" -eq 0 ]; then
    rm -rf "$work/out" && mkdir "$work/out" && mknod "$work/out/ziel" c 1 7 && ln -s ziel "$work/out/bild.svg"
    refused device "und das ist keine gewöhnliche Datei, sondern ein Gerät\.$"
    [ "$(stat -c '%F %t %T' "$work/out/ziel")" = "character special file 1 7" ] && pass || fail "the device is gone"
fi
# The reason's own words, with a file name that carries an escape shown as one.
expect 1 "^zorvane: $work/out/weg/x\\\\x1b\\\\x07\\.svg nicht geschrieben: Den Ordner" \
    --export v2 "$work/out/weg/x$(printf '\033\007').svg"

finish
