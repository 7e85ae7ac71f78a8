#!/bin/sh
# Usage: needs_no_widgets.sh READELF BINARY...
# Each binary needs Qt GUI (so that the list read is the real one) and not
# Qt Widgets: what the output library links is all they link of Qt.
set -eu
readelf=$1
shift
status=0
for binary in "$@"; do
    needed=$("$readelf" -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if ! printf '%s\n' "$needed" | grep -q '^libQt6Gui\.so'; then
        echo "$binary: no libQt6Gui among its libraries; read: $needed"
        status=1
    fi
    if printf '%s\n' "$needed" | grep -q '^libQt6Widgets\.so'; then
        echo "$binary needs Qt Widgets"
        status=1
    fi
done
exit $status
