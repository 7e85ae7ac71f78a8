#!/bin/sh
# The shipped programs carry no instruments: no benchmark code and no switch
# in the environment that would turn one on. figure-bench times programs of
# its own (tools/figure-bench), so nothing of it may reach these binaries;
# with their debug information even a source file's name would show here.
#   instruments-test.sh PROGRAM...
set -u
status=0
for program in "$@"; do
    if [ ! -s "$program" ]; then
        echo "$program: missing"
        status=1
        continue
    fi
    found=$(strings -a "$program" | grep -i -E 'benchmark|zorvanetimed|velmoratimed|figure-bench' | sort -u | head -n 20)
    if [ -n "$found" ]; then
        echo "$program carries instruments:"
        echo "$found"
        status=1
    else
        echo "$program: no instruments"
    fi
done
exit $status
