#!/bin/sh
# The timed programs that figure-bench reads report what it needs, in time
# order, and refuse an order they do not understand; on a virtual X server.
#   timed-test.sh ZORVANE_TIMED VELMORA_TIMED
set -u
zorvane=$1
velmora=$2
status=0
fail() { echo "$*"; status=1; }

# value NAME TEXT: the number on the line "NAME number" of TEXT.
value() { printf '%s\n' "$2" | sed -n "s/^$1 \([0-9][0-9]*\)\$/\1/p"; }

out=$(timeout 60 "$zorvane" entry=negeo speed=0 idle=0.5 2>/dev/null) || fail "zorvane-timed failed: $out"
shown=$(value shown "$out"); chosen=$(value chosen "$out"); drawn=$(value drawn "$out")
cpu=$(value cpu "$out"); paints=$(value idle-paints "$out")
if [ -z "$shown" ] || [ -z "$chosen" ] || [ -z "$drawn" ] || [ -z "$cpu" ] || [ -z "$paints" ]; then
    fail "zorvane-timed left out a figure: $out"
elif [ "$shown" -ge "$chosen" ] || [ "$chosen" -ge "$drawn" ] || [ "$cpu" -le 0 ]; then
    fail "zorvane-timed's figures are out of order: $out"
fi

for order in "entry=no_entry speed=0" "entry=negeo speed=fast" "speed=0" "entry=negeo colour=red"; do
    # shellcheck disable=SC2086
    timeout 30 "$zorvane" $order >/dev/null 2>&1 && fail "zorvane-timed accepted: $order"
done

out=$(timeout 30 "$velmora" first-frame 2>/dev/null) || fail "velmora-timed failed: $out"
[ -n "$(value shown "$out")" ] || fail "velmora-timed showed no first frame: $out"
timeout 30 "$velmora" start >/dev/null 2>&1 && fail "velmora-timed accepted: start"

# With a place kept in the settings, and without one, which it refuses.
settings=$(mktemp -d)
mkdir -p "$settings/planeten.example"
printf '[General]\nOrt="52.52,13.405,Europe/Berlin,Berlin"\n' >"$settings/planeten.example/velmora.conf"
out=$(XDG_CONFIG_HOME=$settings timeout 30 "$velmora" first-frame-place 2>/dev/null) || fail "velmora-timed failed with a place: $out"
[ -n "$(value shown "$out")" ] || fail "velmora-timed showed no first frame with a place: $out"
rm -r "$settings/planeten.example"
XDG_CONFIG_HOME=$settings timeout 30 "$velmora" first-frame-place >/dev/null 2>&1 && fail "velmora-timed took no place for one"
rm -r "$settings"

[ $status -eq 0 ] && echo "both timed programs report"
exit $status
