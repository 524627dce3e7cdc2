#!/bin/bash
# Clearing the scratch folders keeps those in use and removes the others.
# scratch_folders.sh clear runs on a root of this test's own, holding the
# folders of
#   - this script and a running process                        kept
#   - a running test program (a folder of the name it gave its own)
#                                                              kept, then
#                                                              removed once
#                                                              it has ended
#   - a process that has ended                                 removed
#   - a running process's number with another start (the
#     number taken again by a new process)                     removed
#   - no process: an older run's name, a stray file            removed
# Usage: scratch_folders_test.sh <test program> <its scratch folders' root>
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 2 ] || fail "usage: $0 <test program> <its scratch folders' root>"
PROGRAM=$(realpath "$1")
PROGRAM_ROOT=$2
HERE=$(realpath "$(dirname "$0")")
FOLDERS=$HERE/scratch_folders.sh
RUN_TIED=$HERE/run_tied.sh
. "$HERE/on_exit.sh"

WORK=$("$FOLDERS" make "${TMPDIR:-/tmp}" $$) || fail "no scratch folder"
# The sleepers are stopped at the end; the test program ends by itself and
# removes its own folder.
SLEEPERS=""
on_exit 'kill $SLEEPERS 2>/dev/null; wait; rm -rf "$WORK"'
ROOT=$WORK/root
mkdir "$ROOT" || fail "no root"

# make_for <pid>: a folder in ROOT for that process, as the process makes it.
make_for() {
    "$FOLDERS" make "$ROOT" "$1" || fail "no folder for process $1"
}

SELF=$(make_for $$)
"$RUN_TIED" sleep 60 &
LIVE_PID=$!
SLEEPERS=$LIVE_PID
LIVE=$(make_for "$LIVE_PID")
"$RUN_TIED" sleep 60 &
ENDED_PID=$!
ENDED=$(make_for "$ENDED_PID")
kill "$ENDED_PID"
wait "$ENDED_PID" 2>/dev/null
LIVE_START=${LIVE##*/process-"$LIVE_PID"-}
LIVE_START=${LIVE_START%%-*}
REUSED=$ROOT/process-$LIVE_PID-$((LIVE_START + 1))-Reused
mkdir "$REUSED"
OLDER=$ROOT/process-AbC123
mkdir "$OLDER"
STRAY=$ROOT/stray
: >"$STRAY"

# The test program names its own folder; an empty one of that name stands
# for it here, so that clearing never touches the program's own.
(cd "$WORK" && exec "$RUN_TIED" "$PROGRAM" --gtest_filter=TestChild.EndsByItselfAfterItsTimeBound) \
    >/dev/null 2>&1 &
PROGRAM_PID=$!
NAME=""
for _ in $(seq 100); do
    NAME=$(cd "$PROGRAM_ROOT" && ls -d "process-$PROGRAM_PID-"* 2>/dev/null | head -n1)
    [ -n "$NAME" ] && break
    sleep 0.05
done
[ -n "$NAME" ] || fail "the test program made no folder process-$PROGRAM_PID-* in $PROGRAM_ROOT"
PROGRAMS=$ROOT/$NAME
mkdir "$PROGRAMS"

# expect <what> <path> kept|removed
expect() {
    if [ -e "$2" ]; then
        [ "$3" = kept ] || fail "$1: $2 was kept"
    else
        [ "$3" = removed ] || fail "$1: $2 was removed"
    fi
}

"$FOLDERS" clear "$ROOT" >/dev/null || fail "clearing failed"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the test program ended too soon to be seen running"
expect "this script" "$SELF" kept
expect "a running process" "$LIVE" kept
expect "a running test program" "$PROGRAMS" kept
expect "a process that has ended" "$ENDED" removed
expect "a running process's number with another start" "$REUSED" removed
expect "an older run's name" "$OLDER" removed
expect "a stray file" "$STRAY" removed

wait "$PROGRAM_PID"
"$FOLDERS" clear "$ROOT" >/dev/null || fail "clearing failed"
expect "a test program that has ended" "$PROGRAMS" removed
expect "this script" "$SELF" kept
echo "kept the folders in use, removed the others"
