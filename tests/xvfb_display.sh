# Sourced by the scripts that run the real program under a virtual display.
# start_xvfb: starts Xvfb on a display it picks itself, records its process
# in XVFB_PID, exports DISPLAY and waits until the server takes clients.
# Needs WORK (a scratch folder) and fail() from the sourcing script.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb gave no display"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    for _ in $(seq 50); do
        xwininfo -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    xwininfo -root >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no clients"
    echo "Xvfb on $DISPLAY"
}
