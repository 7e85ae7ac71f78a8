# Shared by zorvane's command-line checks, sourced with $zorvane set to the program: a
# scratch folder, counts, and expect(), which runs zorvane in a fresh folder
# "out" of it.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

pass() { passed=$((passed + 1)); }
fail() {
    echo "FAIL: $*"
    sed 's/^/  stderr: /' "$work/err"
    failures=$((failures + 1))
}

# expect STATUS STDERR-PATTERN ARGUMENT...: status, and standard error
# matching the extended regular expression ("" for none); no file may be left
# in the work folder's "out" unless the status is 0.
expect() {
    want_status=$1 want_err=$2
    shift 2
    rm -rf "$work/out" && mkdir "$work/out"
    (cd "$work/out" && "$zorvane" "$@") >"$work/stdout" 2>"$work/err"
    status=$?
    if [ "$status" -ne "$want_status" ]; then
        fail "zorvane $*: status $status (expected $want_status)"
    elif [ -n "$want_err" ] && ! grep -Eq "$want_err" "$work/err"; then
        fail "zorvane $*: no message like '$want_err'"
    elif [ -z "$want_err" ] && [ -s "$work/err" ]; then
        fail "zorvane $*: unexpected message"
    elif [ "$status" -ne 0 ] && [ -n "$(ls -A "$work/out")" ]; then
        fail "zorvane $*: left $(ls -A "$work/out")"
    else
        pass
    fi
}

# The last line of a check: the counts, and its status.
finish() {
    echo "$passed passed, $failures failed"
    [ "$failures" -eq 0 ]
}
