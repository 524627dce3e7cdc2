# Sourced by the scripts that clean up when they end.
# on_exit <command>: runs the command when this script ends, however it ends
# (its last line, exit, fail, or a signal such as CTest's timeout), and only
# in the script's own process.
#
# Every background job and subshell starts as a forked copy of the script,
# EXIT trap and all, and keeps it until it has reset its traps: a simple
# command in the background only once it has expanded its words. A signal
# that ends the copy before then (a job killed as soon as it is started, or
# a timeout that signals the whole process group) runs the trap there, and
# the copy removes the scratch folder and kills the programs that the script
# itself goes on using. So the trap compares $BASHPID, which each copy has
# its own of, with the script's, saved here, and does nothing in a copy.
# This holds for every job and subshell whatever it runs; resetting the trap
# at the start of each job instead would leave the moment before that reset
# open, and only for the jobs that remember to.
on_exit() {
    ON_EXIT_PID=$BASHPID
    ON_EXIT_COMMAND=$1
    trap 'if [ "$BASHPID" = "$ON_EXIT_PID" ]; then eval "$ON_EXIT_COMMAND"; fi' EXIT
}
