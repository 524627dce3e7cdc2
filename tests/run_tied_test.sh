#!/bin/bash
# A program started through run_tied.sh runs as it would without it (its
# arguments, its exit code) and dies when the process that started it is
# killed outright, as a test script killed by hand or by a crash is.
# Usage: run_tied_test.sh
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

HERE=$(realpath "$(dirname "$0")")
RUN_TIED=$HERE/run_tied.sh
. "$HERE/on_exit.sh"
WORK=$("$HERE/scratch_folders.sh" make "${TMPDIR:-/tmp}" $$) || fail "no scratch folder"
CHILD=""
on_exit '[ -n "$CHILD" ] && kill -KILL "$CHILD" 2>/dev/null; rm -rf "$WORK"'

"$RUN_TIED" sh -c 'echo "$1 $2"; exit 7' sh "two words" three >"$WORK/said"
CODE=$?
[ "$CODE" = 7 ] || fail "exit code $CODE, not 7"
[ "$(cat "$WORK/said")" = "two words three" ] || fail "the program said \"$(cat "$WORK/said")\""

# running <pid>: whether that process runs (a zombie has ended).
running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# A parent that starts a tied sleep, says its number and waits.
bash -c '"$1" sleep 60 & echo $! >"$2"; wait' parent "$RUN_TIED" "$WORK/child" &
PARENT=$!
for _ in $(seq 100); do
    CHILD=$(cat "$WORK/child" 2>/dev/null)
    [ -n "$CHILD" ] && [ "$(cat "/proc/$CHILD/comm" 2>/dev/null)" = sleep ] && break
    sleep 0.05
done
[ "$(cat "/proc/$CHILD/comm" 2>/dev/null)" = sleep ] || fail "the tied sleep did not start"
kill -KILL "$PARENT"
wait "$PARENT" 2>/dev/null
for _ in $(seq 50); do
    running "$CHILD" || break
    sleep 0.02
done
running "$CHILD" && fail "the tied program still runs a second after its parent was killed"
CHILD=""
echo "the tied program ran as itself and died with its parent"
