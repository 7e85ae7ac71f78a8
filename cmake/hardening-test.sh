#!/bin/sh
# Runs Debian's hardening-check on each binary and fails on any protection
# missing from it; skipped (status 77) only where hardening-check is not
# installed.
#   hardening-test.sh BINARY...
#
# The binaries come from a fortified build with debug information (see
# add_hardening_test). Three of hardening-check's answers cannot be taken as
# they stand:
#
# - Fortify Source: it passes a binary in which it finds a checked libc call
#   (__printf_chk, ...). Where the only candidates it finds are memcpy and
#   memmove, those are the copies that Qt's and the standard library's
#   containers make into buffers sized at run time: fortification cannot check
#   them, the compiler emits the plain call, and hardening-check reports "only
#   unprotected functions found" although nothing was left unchecked. That is
#   accepted for exactly those two names; any other unprotected call fails.
#   "unknown, no protectable libc functions used" passes as it is: there is
#   nothing to protect.
# - Control flow integrity: it looks for the IBT and SHSTK property note, which
#   the linker keeps only when every object linked in carries it. Debian 12's
#   glibc start files (Scrt1.o, crti.o, crtn.o) carry none, so no program linked
#   on Debian 12 has the note, /usr/bin/ls neither.
# - Stack clash protection: it says "yes" only where it finds the probe loop
#   that the compiler puts into functions whose frame can outgrow the guard
#   page, and "unknown" (never "no") in a program without such frames.
#
# For these two the debug information tells instead: each compilation unit
# records the options it was compiled with, and every C++ unit must have had
# -fstack-protector-strong, -fstack-clash-protection and -fcf-protection=full.
# A binary without debug information fails: it cannot show them.
set -u
if ! command -v hardening-check >/dev/null 2>&1; then
    echo "hardening-check (Debian's devscripts) is not installed"
    exit 77
fi
status=0

for binary in "$@"; do
    name=$(basename "$binary")
    report=$(hardening-check --verbose --nocfprotection "$binary")
    checked=$?
    echo "$report"

    if [ "$checked" -ne 0 ]; then
        unprotected=$(echo "$report" | sed -n 's/^[[:space:]]*unprotected: //p' | sort -u | tr '\n' ' ' | sed 's/ $//')
        if echo "$report" | grep -q '^ Fortify Source functions: no, only unprotected functions found' \
            && [ -z "$(echo "$unprotected" | tr ' ' '\n' | grep -vx -e memcpy -e memmove -e '')" ]; then
            echo "$name: fortification has nothing to check in it (unprotected only: $unprotected)"
            hardening-check --quiet --nocfprotection --nofortify "$binary"
            checked=$?
        fi
    fi
    if [ "$checked" -ne 0 ]; then
        echo "FAIL: $name lacks a protection (above)"
        status=1
    fi

    producers=$(readelf --string-dump=.debug_str "$binary" 2>/dev/null | grep 'GNU C++')
    if [ -z "$producers" ]; then
        echo "FAIL: $name has no debug information, its compile options cannot be checked"
        status=1
        continue
    fi
    for option in -fstack-protector-strong -fstack-clash-protection -fcf-protection=full; do
        missing=$(echo "$producers" | grep -c -v -e " $option\( \|\$\)")
        if [ "$missing" -ne 0 ]; then
            echo "FAIL: $name has $missing C++ units compiled without $option"
            status=1
        else
            echo "$name: every C++ unit compiled with $option"
        fi
    done
done
exit "$status"
