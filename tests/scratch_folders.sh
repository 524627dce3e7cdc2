#!/bin/bash
# The scratch folders of the test processes, in the build's test_scratch/.
# Each is named after the process that made it and uses it: its number, the
# moment it started (clock ticks since boot, from /proc/<pid>/stat), so that
# a process that reuses the number of one that has ended is told apart, and
# its pid namespace (the inode of /proc/<pid>/ns/pid), as a process's number
# means another process, or none, in another namespace:
#   process-<pid>-<start>-ns<namespace>-XXXXXX
# Two runs of the suite can share one build folder, also from two pid
# namespaces (a container beside the host): a run removes only the folders
# of processes of its own namespace that have ended, never one in use by the
# other run. It cannot see the processes of another namespace, and leaves
# their folders alone. A folder of the older name, without the namespace
# (process-<pid>-<start>-XXXXXX), is taken as one of this namespace; the
# namespace comes after the number and the start so that a run that knows
# only the older name still reads those two from the new one.
#   scratch_folders.sh make <root> <pid>   makes a new folder in <root> for
#                                          the running process <pid>; prints it
#   scratch_folders.sh clear <root>        removes everything in <root> but
#                                          the folders of running processes
#                                          and those of other namespaces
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

# namespace <pid>: prints the inode of that process's pid namespace, nothing
# when it cannot be read.
namespace() {
    local link
    link=$(readlink "/proc/$1/ns/pid" 2>/dev/null) || return 0
    [[ $link =~ ^pid:\[([0-9]+)\]$ ]] && echo "${BASH_REMATCH[1]}"
}

[ $# -ge 2 ] || fail "usage: $0 make <root> <pid> | clear <root>"
MODE=$1
ROOT=$2

case "$MODE" in
    make)
        [ $# -eq 3 ] || fail "usage: $0 make <root> <pid>"
        START=$(start_time "$3")
        [ -n "$START" ] || fail "no process $3"
        NAMESPACE=$(namespace "$3")
        [ -n "$NAMESPACE" ] || fail "no pid namespace of process $3 in /proc/$3/ns/pid"
        mkdir -p "$ROOT" || fail "cannot make $ROOT"
        mktemp -d "$ROOT/process-$3-$START-ns$NAMESPACE-XXXXXX" || fail "cannot make a folder in $ROOT"
        ;;
    clear)
        [ -d "$ROOT" ] || exit 0
        OWN=$(namespace $$)
        [ -n "$OWN" ] || fail "no pid namespace of this process in /proc/$$/ns/pid"
        shopt -s nullglob dotglob
        status=0
        for entry in "$ROOT"/*; do
            name=${entry##*/}
            if [[ $name =~ ^process-[0-9]+-[0-9]+-ns([0-9]+)- ]] &&
                [ "${BASH_REMATCH[1]}" != "$OWN" ]; then
                echo "kept $entry, of another pid namespace"
                continue
            fi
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
