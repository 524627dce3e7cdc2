#!/bin/bash
# Clearing the scratch folders keeps those in use and removes the others.
# scratch_folders.sh clear runs on a root of this test's own, holding the
# folders of
#   - this script and a running process                        kept
#   - a running test program (a folder of the name it gave its own,
#     which is the name scratch_folders.sh make gives)         kept, then
#                                                              removed once
#                                                              it has ended
#   - a process that has ended                                 removed
#   - a running process's number with another start (the
#     number taken again by a new process)                     removed
#   - a process of another pid namespace, whose number here
#     is that of a process that has ended                      kept
#   - the older name, without the namespace: of a running
#     process                                                  kept
#     of a process that has ended                              removed
#   - no process: an oldest run's name, a stray file           removed
# Then, where this runs as root and can make a second pid namespace, as a
# container beside the host has: a run there and one here, each clearing a
# root that holds the folders of both, keep each other's.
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
# The sleepers and the test program are killed outright at the end (unshare
# waits on its child deaf to SIGTERM); the program's folder, which it
# removes itself only when it ends by itself, goes too.
SLEEPERS=""
PROGRAM_FOLDER=""
on_exit '{ kill -KILL $SLEEPERS; wait; } 2>/dev/null; [ -n "$PROGRAM_FOLDER" ] && rm -rf "$PROGRAM_FOLDER"; rm -rf "$WORK"'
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
ENDED_START=${ENDED##*/process-"$ENDED_PID"-}
ENDED_START=${ENDED_START%%-*}
[[ $(readlink /proc/$$/ns/pid) =~ ^pid:\[([0-9]+)\]$ ]] || fail "no pid namespace in /proc/$$/ns/pid"
NAMESPACE=${BASH_REMATCH[1]}
REUSED=$ROOT/process-$LIVE_PID-$((LIVE_START + 1))-ns$NAMESPACE-Reused
OTHER_NAMESPACE=$ROOT/process-$ENDED_PID-$ENDED_START-ns$((NAMESPACE + 1))-Other1
OLDER_LIVE=$ROOT/process-$LIVE_PID-$LIVE_START-Older1
OLDER_ENDED=$ROOT/process-$ENDED_PID-$ENDED_START-Older2
OLDEST=$ROOT/process-AbC123
mkdir "$REUSED" "$OTHER_NAMESPACE" "$OLDER_LIVE" "$OLDER_ENDED" "$OLDEST" || fail "no folders"
STRAY=$ROOT/stray
: >"$STRAY"

# The test program names its own folder; an empty one of that name stands
# for it here, so that clearing never touches the program's own. It runs its
# test over and over until it is stopped, so that it is sure to run while
# its folder is cleared, however slowly this script goes; stopped outright,
# it leaves its folder, which goes then.
(cd "$WORK" && exec "$RUN_TIED" "$PROGRAM" --gtest_filter=TestChild.EndsByItselfAfterItsTimeBound \
    --gtest_repeat=-1) >/dev/null 2>&1 &
PROGRAM_PID=$!
SLEEPERS="$SLEEPERS $PROGRAM_PID"
NAME=""
END=$((SECONDS + 120))
while [ -z "$NAME" ] && [ "$SECONDS" -lt "$END" ]; do
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the test program ended before it made its folder"
    NAME=$(cd "$PROGRAM_ROOT" && ls -d "process-$PROGRAM_PID-"* 2>/dev/null | head -n1)
    [ -n "$NAME" ] || sleep 0.05
done
[ -n "$NAME" ] || fail "the test program made no folder process-$PROGRAM_PID-* in $PROGRAM_ROOT"
PROGRAM_FOLDER=$PROGRAM_ROOT/$NAME
AS_MADE=$(make_for "$PROGRAM_PID")
[ "${NAME%-*}" = "$(basename "${AS_MADE%-*}")" ] ||
    fail "the test program named its folder $NAME, scratch_folders.sh make ${AS_MADE##*/}"
rm -r "$AS_MADE"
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
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the test program ended while it was to run on"
expect "this script" "$SELF" kept
expect "a running process" "$LIVE" kept
expect "a running test program" "$PROGRAMS" kept
expect "a process that has ended" "$ENDED" removed
expect "a running process's number with another start" "$REUSED" removed
expect "a process of another pid namespace" "$OTHER_NAMESPACE" kept
expect "a running process, by the older name" "$OLDER_LIVE" kept
expect "a process that has ended, by the older name" "$OLDER_ENDED" removed
expect "an oldest run's name" "$OLDEST" removed
expect "a stray file" "$STRAY" removed

kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
rm -rf "$PROGRAM_FOLDER"
PROGRAM_FOLDER=""
"$FOLDERS" clear "$ROOT" >/dev/null || fail "clearing failed"
expect "a test program that has ended" "$PROGRAMS" removed
expect "this script" "$SELF" kept
echo "kept the folders in use, removed the others"

# --- a second pid namespace ---------------------------------------------------
if [ "$(id -u)" != 0 ]; then
    echo "note: not run as root, so no second pid namespace: that case is skipped"
    exit 0
fi
if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
    echo "note: unshare cannot make a pid namespace here: that case is skipped"
    exit 0
fi
SHARED=$WORK/shared
HERE_FOLDER=$("$FOLDERS" make "$SHARED" $$) || fail "no folder for this script"
# There, a process makes its folder, clears the root, says its folder and
# runs on until it is stopped (its namespace goes with it).
"$RUN_TIED" unshare --pid --fork --mount-proc --kill-child bash -c '
    folder=$("$1" make "$2" $$) || exit 1
    "$1" clear "$2" >"$3.log" || exit 1
    echo "$folder" >"$3.new" && mv "$3.new" "$3" || exit 1
    exec sleep 600' there "$FOLDERS" "$SHARED" "$WORK/there" &
THERE_PID=$!
SLEEPERS="$SLEEPERS $THERE_PID"
END=$((SECONDS + 120))
until [ -s "$WORK/there" ]; do
    kill -0 "$THERE_PID" 2>/dev/null || fail "the run in the other namespace ended: $(cat "$WORK/there.log" 2>/dev/null)"
    [ "$SECONDS" -lt "$END" ] || fail "the run in the other namespace made no folder in 120 s"
    sleep 0.05
done
THERE_FOLDER=$(cat "$WORK/there")
expect "this script's, cleared from the other namespace" "$HERE_FOLDER" kept
expect "the other namespace's own, cleared there" "$THERE_FOLDER" kept
"$FOLDERS" clear "$SHARED" >/dev/null || fail "clearing failed"
kill -0 "$THERE_PID" 2>/dev/null || fail "the run in the other namespace ended while it was to run on"
expect "the other namespace's, cleared here" "$THERE_FOLDER" kept
expect "this script's, cleared here" "$HERE_FOLDER" kept
echo "a run in another pid namespace and one here keep each other's folders"
