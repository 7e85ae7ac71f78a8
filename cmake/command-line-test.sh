#!/bin/sh
# The program's command line, answered without a window system: help,
# version, Qt's own options passed on, and exit status 2 with a message on
# standard error for whatever it does not understand.
#   command-line-test.sh PROGRAM VERSION
set -u
program=$1
version=$2
name=$(basename "$program")
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0 passed=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENT...: the patterns are
# extended regular expressions that must match the whole output, each line
# ended by "#" ("" for no output at all).
matches() {
    if [ -z "$2" ]; then
        [ ! -s "$1" ]
    else
        tr '\n' '#' <"$1" | grep -Eqx "$2"
    fi
}

expect() {
    want_status=$1 want_out=$2 want_err=$3
    shift 3
    "$program" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq "$want_status" ] && matches "$out" "$want_out" && matches "$err" "$want_err"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $name $*: status $status (expected $want_status)"
        sed 's/^/  stdout: /' "$out"
        sed 's/^/  stderr: /' "$err"
        failures=$((failures + 1))
    fi
}

help="Aufruf: $name \[Optionen\]#.*#  -h, --help +[^#]+#  -v, --version +[^#]+#.*-platform.*#"
usage="#„$name --help“ zeigt die Optionen\.#"
expect 0 "$help" "" --help
expect 0 "$help" "" -h
expect 0 "$name $version#" "" --version
expect 0 "$name $version#" "" -v
# Qt's options, in both of Qt's spellings, are no mistake.
expect 0 "$name $version#" "" -platform offscreen -style=Fusion --reverse -qwindowtitle "x y" --version
expect 2 "" "$name: unbekannte Option „--farbe“$usage" --farbe
expect 2 "" "$name: unbekannte Optionen „-x“, „--y“$usage" -x --y=1 --help
expect 2 "" "$name: überzähliges Argument „heute“$usage" heute
expect 2 "" "$name: überzählige Argumente „a“, „-b“$usage" a -- -b
expect 2 "" "$name: Option „-platform“ verlangt einen Wert$usage" -platform
expect 2 "" "$name: Option „--version“ nimmt keinen Wert$usage" --version=2
# A terminal shows an argument without acting on it: controls (C0, DEL, C1)
# as their UTF-8 bytes, a backslash doubled.
expect 2 "" "$name: unbekannte Option „--\\\\x1b\\[2J\\\\x7f\\\\xc2\\\\x9b\\\\\\\\“$usage" \
    "--$(printf '\033[2J\177\302\233\\')"
if [ "$name" = velmora ]; then
    expect 0 "Aufruf: $name .*#      --tray +Startet als Symbol in der Leiste[^#]*#.*" "" --help
    expect 2 "" "$name: Option „--tray“ nimmt keinen Wert$usage" --tray=ja
    expect 2 "" "$name: überzähliges Argument „ja“$usage" --tray ja
fi

# -platform reaches Qt: without a display the program runs on the offscreen
# platform until it is stopped, where it would otherwise abort at once.
timeout 5 "$program" -platform offscreen >"$out" 2>"$err"
status=$?
if [ "$status" -eq 124 ]; then
    passed=$((passed + 1))
else
    echo "FAIL: $name -platform offscreen ended with status $status instead of running"
    cat "$err"
    failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
