#!/bin/bash
# A script's clean-up set with on_exit (tests/on_exit.sh) runs once, in the
# script's own process, however the script ends, and never in a background
# job of it that a signal ends before the job has run its command: such a
# job is a copy of the script, and its clean-up would remove the folder the
# script goes on using. A plain EXIT trap in the same script does run in the
# job, which shows the case reaches that moment. Every script of tests/ and
# tools/ sets its traps through on_exit.
# Usage: on_exit_test.sh
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

HERE=$(realpath "$(dirname "$0")")
ON_EXIT=$HERE/on_exit.sh
. "$ON_EXIT"
WORK=$("$HERE/scratch_folders.sh" make "${TMPDIR:-/tmp}" $$) || fail "no scratch folder"
on_exit 'rm -rf "$WORK"'

# The script: sets its clean-up (with on_exit, or as a plain trap), which
# notes the process it runs in, and ends as the case says. Its background
# job waits to expand its words on a pipe that nobody ever writes: it is
# still a copy of the script, before its command, when it is signalled.
mkfifo "$WORK/never_written" || fail "no pipe"
cat >"$WORK/script.sh" <<'EOF'
#!/bin/bash
# script.sh <on_exit.sh> on_exit|trap end|exit|killed|job <notes> <pipe>
set -u
. "$1"
NOTES=$4
case $2 in
    on_exit) on_exit 'echo "$BASHPID" >>"$NOTES.cleanup"' ;;
    trap) trap 'echo "$BASHPID" >>"$NOTES.cleanup"' EXIT ;;
esac
echo "$BASHPID" >"$NOTES.script"
case $3 in
    end) ;;
    exit) exit 3 ;;
    killed) kill -TERM "$BASHPID" ;;
    job)
        sleep "$(<"$5")" &
        kill -TERM $!
        wait $!
        [ $? = 143 ]  # it died of the signal
        ;;
esac
EOF
chmod +x "$WORK/script.sh"

# <form> <ending> <exit code> <where the clean-up runs: script, or
# script+job for once in each>
while read -r form ending code where; do
    notes=$WORK/$form-$ending
    # In a subshell of its own, which alone reports a script killed.
    (timeout -s KILL 60 "$WORK/script.sh" "$ON_EXIT" "$form" "$ending" "$notes" \
        "$WORK/never_written" 2>"$notes.stderr"; exit $?) 2>/dev/null
    got=$?
    what="$form, $ending"
    [ "$got" = "$code" ] || fail "$what: exit code $got, not $code: $(cat "$notes.stderr")"
    script=$(cat "$notes.script")
    ran=$(awk -v script="$script" '{ print ($1 == script ? "script" : "job") }' \
        "$notes.cleanup" 2>/dev/null | sort | paste -sd+)
    [ "$ran" = "$where" ] || fail "$what: the clean-up ran in ${ran:-no process}, not $where"
    echo "$what: exit code $got, the clean-up ran in $where"
done <<'EOF'
on_exit end 0 script
on_exit exit 3 script
on_exit killed 143 script
on_exit job 0 script
trap job 0 job+script
EOF

# Every other script that sets a trap would open that moment again.
PLAIN=$(cd "$HERE/.." && grep -nE '^[^#]*(^|[;&|({[:space:]])trap[[:space:]]' tests/*.sh tools/*.sh |
    grep -vE '^tests/(on_exit|on_exit_test)\.sh:')
[ -z "$PLAIN" ] || fail "traps set without on_exit: $PLAIN"
echo "every script sets its traps through on_exit"
