#!/bin/sh
# velmora --calendar without a display: status 2 and a German sentence for
# arguments it refuses, status 1 for a file it cannot write, and in neither
# case anything left behind; the file written whole where it can be.
# clock-trace --calendar writes the same file, but for its stamp.
# usage: calendar-command-line.sh path/to/velmora path/to/clock-trace
set -u
velmora=$1
trace=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir config out
export XDG_CONFIG_HOME="$work/config"
# No window system at all: a platform plugin that does not exist.
export QT_QPA_PLATFORM=keine
unset DISPLAY WAYLAND_DISPLAY
failures=0

# expect STATUS PATTERN ARGS...: the status, and standard error matching the pattern.
expect() {
    want=$1 pattern=$2
    shift 2
    before=$(ls -A out)
    "$velmora" "$@" >stdout 2>stderr
    status=$?
    after=$(ls -A out)
    if [ "$status" != "$want" ] || ! grep -q -- "$pattern" stderr || [ -s stdout ] || [ "$before" != "$after" ]; then
        echo "FAIL: velmora $* -> status $status (want $want), left: [$after], said:"
        cat stderr
        failures=$((failures + 1))
    fi
}

k=out/k.ics
expect 2 "die Zahl der Tage ist eine ganze Zahl von 1 bis 366" --calendar "$k" --days 0
expect 2 "die Zahl der Tage" --calendar "$k" --days 367
expect 2 "die Zahl der Tage" --calendar "$k" --days 07
expect 2 "die Zahl der Tage" --calendar "$k" --days=+7
expect 2 "die Zahl der Tage" --calendar "$k" --days 99999999999
expect 2 "kein Datum der Form JJJJ-MM-TT" --calendar "$k" --from 2026-02-30
expect 2 "kein Datum der Form JJJJ-MM-TT" --calendar "$k" --from 12.05.2026
expect 2 "Planetentage vom 01.01.0001 bis zum 30.12.9999" --calendar "$k" --from 9999-12-25 --days 7
expect 2 "„Pluto“ ist keiner der Planeten" --calendar "$k" --rulers Jupiter,Pluto
expect 2 "„“ ist keiner der Planeten" --calendar "$k" --rulers "Jupiter,"
expect 2 "„--from“ gilt nur mit „--calendar“" --from 2026-05-12
expect 2 "„--rulers“ gilt nur mit „--calendar“" --tray --rulers Venus
expect 2 "„--calendar“ und „--tray“ schließen einander aus" --calendar "$k" --tray
expect 2 "ist mehrfach angegeben" --calendar "$k" --calendar out/l.ics
expect 2 "ist mehrfach angegeben" --calendar "$k" --days 3 --days=4
expect 2 "verlangt den Namen einer Datei" --calendar ""
expect 2 "verlangt einen Wert" --calendar
expect 2 "überzähliges Argument" --calendar "$k" morgen

# Places it cannot or must not write to: nothing appears, nothing changes.
mkfifo out/fifo.ics
echo bleibt >out/ziel.txt
ln -s ziel.txt out/link.ics
mkdir out/ordner.ics
expect 1 "Der Kalender ließ sich nicht schreiben: Den Ordner" --calendar out/fehlt/k.ics
expect 1 "benannte Pipe (FIFO)" --calendar out/fifo.ics
expect 1 "ist eine Verknüpfung" --calendar out/link.ics
expect 1 "ein Ordner" --calendar out/ordner.ics
[ "$(cat out/ziel.txt)" = bleibt ] || { echo "FAIL: the link's target was changed"; failures=$((failures + 1)); }

# Written: a week of Olten's hours from 12 May 2026, hour 7 from 13:25 to
# 14:40 summer time (clock-trace --day 2026-05-12); over a regular file too.
echo alt >out/woche.ics
if "$velmora" --calendar out/woche.ics --from 2026-05-12 --days 7 2>stderr; then
    events=$(grep -c '^BEGIN:VEVENT' out/woche.ics)
    [ "$events" = 168 ] || { echo "FAIL: $events events in a week, not 168"; failures=$((failures + 1)); }
    grep -q '^DTSTART:20260512T112500Z' out/woche.ics && grep -q '^SUMMARY:Jupiterstunde (7.) – erfolgreich' out/woche.ics \
        || { echo "FAIL: hour 7 of 12 May 2026 is missing"; failures=$((failures + 1)); }
    ! grep -q '^alt' out/woche.ics || { echo "FAIL: the old file's bytes are left"; failures=$((failures + 1)); }
else
    echo "FAIL: a week was not written:"; cat stderr; failures=$((failures + 1))
fi
# Only Jupiter's and Venus's hours, at the place the settings keep.
mkdir -p config/planeten.example
printf '[General]\nOrt="47.3769,8.5417,Europe/Zurich,Zürich"\n' >config/planeten.example/velmora.conf
if "$velmora" --calendar out/zwei.ics --from 2026-05-12 --days 7 --rulers jupiter,Venus 2>stderr; then
    others=$(grep '^SUMMARY:' out/zwei.ics | grep -cv '^SUMMARY:\(Jupiter\|Venus\)stunde (')
    events=$(grep -c '^BEGIN:VEVENT' out/zwei.ics)
    [ "$others" = 0 ] && [ "$events" -ge 46 ] && [ "$events" -le 50 ] \
        || { echo "FAIL: $events events, $others of other rulers"; failures=$((failures + 1)); }
    grep -q '^LOCATION:Zürich' out/zwei.ics || { echo "FAIL: not at the kept place"; failures=$((failures + 1)); }
else
    echo "FAIL: the rulers' hours were not written:"; cat stderr; failures=$((failures + 1))
fi
# Today's week by default.
if "$velmora" --calendar out/heute.ics 2>stderr; then
    [ "$(grep -c '^BEGIN:VEVENT' out/heute.ics)" = 168 ] || { echo "FAIL: today's week"; failures=$((failures + 1)); }
else
    echo "FAIL: today's week was not written:"; cat stderr; failures=$((failures + 1))
fi
# clock-trace at the same place, and its own refusals.
if "$trace" --place 47.3769,8.5417,Europe/Zurich,Zürich --calendar out/spur.ics --from 2026-05-12 --days 7 \
    --rulers Jupiter,venus 2>stderr; then
    grep -v '^DTSTAMP:' out/zwei.ics >zwei.unstamped
    grep -v '^DTSTAMP:' out/spur.ics >spur.unstamped
    cmp -s zwei.unstamped spur.unstamped || { echo "FAIL: clock-trace writes another calendar"; failures=$((failures + 1)); }
else
    echo "FAIL: clock-trace wrote no calendar:"; cat stderr; failures=$((failures + 1))
fi
velmora="$trace"
expect 2 "is not a whole number from 1 to 366" --calendar "$k" --days 400
expect 2 "is no planet of the hours" --calendar "$k" --rulers Pluto
expect 2 "'--rulers' has no effect without '--calendar'" --day 2026-05-12 --rulers Venus
expect 2 "has no effect with" --calendar "$k" --day
expect 1 "ist eine Verknüpfung" --calendar out/link.ics

[ -z "$(ls -A out | grep -v '^\(fifo\|link\|ziel\|ordner\|woche\|zwei\|heute\|spur\)\.')" ] \
    || { echo "FAIL: left behind: $(ls -A out)"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "all calendar command lines answered as expected"
exit $((failures > 0))
