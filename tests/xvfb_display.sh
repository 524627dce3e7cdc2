# Sourced by the scripts that run the real program under a virtual display.
# start_xvfb: starts Xvfb on a display it picks itself, records its process
# in XVFB_PID, exports DISPLAY and waits until the server takes clients.
# Needs WORK (a scratch folder) and fail() from the sourcing script.
# RUN_TIED: runs a command killed when the script that started it ends.
RUN_TIED="$(realpath "$(dirname "${BASH_SOURCE[0]}")")/run_tied.sh"  # also from another folder

start_xvfb() {
    # -noreset: a server that starts over each time its last client leaves
    # refuses the next one for a moment, and every program run here is one.
    # Clients reach it only on its abstract socket: with no lock file and no
    # socket in /tmp/.X11-unix, a server that is killed leaves nothing behind.
    "$RUN_TIED" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix -nolock \
        -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb gave no display"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    for _ in $(seq 50); do
        if xwininfo -root >/dev/null 2>&1; then
            echo "Xvfb on $DISPLAY"
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb on $DISPLAY takes no clients"
}
