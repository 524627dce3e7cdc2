#!/bin/bash
# The scratch folders of the test processes, in the build's test_scratch/.
# Each is named after the process that made it and uses it: its number and
# the moment it started (clock ticks since boot, from /proc/<pid>/stat), so
# that a process that reuses the number of one that has ended is told apart.
# Two runs of the suite can share one build folder: a run removes only the
# folders of processes that have ended, never one in use by the other run.
#   scratch_folders.sh make <root> <pid>   makes a new folder in <root> for
#                                          the running process <pid>; prints it
#   scratch_folders.sh clear <root>        removes everything in <root> but
#                                          the folders of running processes
# tests/common/test_main.cpp names the test programs' folders the same way.
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_time <pid>: prints when the process started, nothing when there is no
# such process. The name in the second field may hold spaces and brackets:
# the fields are counted after its closing bracket.
start_time() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    stat=${stat##*) }
    set -- $stat
    echo "${20}"
}

[ $# -ge 2 ] || fail "usage: $0 make <root> <pid> | clear <root>"
MODE=$1
ROOT=$2

case "$MODE" in
    make)
        [ $# -eq 3 ] || fail "usage: $0 make <root> <pid>"
        START=$(start_time "$3")
        [ -n "$START" ] || fail "no process $3"
        mkdir -p "$ROOT" || fail "cannot make $ROOT"
        mktemp -d "$ROOT/process-$3-$START-XXXXXX" || fail "cannot make a folder in $ROOT"
        ;;
    clear)
        [ -d "$ROOT" ] || exit 0
        shopt -s nullglob dotglob
        status=0
        for entry in "$ROOT"/*; do
            name=${entry##*/}
            if [[ $name =~ ^process-([0-9]+)-([0-9]+)- ]] &&
                [ "$(start_time "${BASH_REMATCH[1]}")" = "${BASH_REMATCH[2]}" ]; then
                echo "kept $entry, in use by process ${BASH_REMATCH[1]}"
                continue
            fi
            rm -rf "$entry"
            if [ -e "$entry" ] || [ -L "$entry" ]; then
                echo "could not remove $entry" >&2
                status=1
            else
                echo "removed $entry, left by a process that has ended"
            fi
        done
        exit $status
        ;;
    *)
        fail "usage: $0 make <root> <pid> | clear <root>"
        ;;
esac
