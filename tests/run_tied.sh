#!/bin/bash
# run_tied.sh <command> [<argument>...]: runs the command in place of this
# script, killed as soon as the process that started it ends, however that
# one ends: a test script killed by hand, by its timeout or by a crash leaves
# no copy of the program and no display server running on, holding CTest's
# output pipe. A parent that ended before the kill was asked for shows as a
# new parent: the command does not start then.
PARENT=$PPID
exec setpriv --pdeathsig KILL -- /bin/bash -c '[ "$PPID" = "$1" ] || exit 125; shift; exec "$@"' \
    run_tied "$PARENT" "$@"
