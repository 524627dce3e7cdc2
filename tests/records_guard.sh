#!/bin/bash
# The saved files in the build's game/ are a player's: no test may write,
# make or remove one. Run before every test and after the last:
#   records_guard.sh snapshot <game folder> <note>   notes what each one holds
#   records_guard.sh check <game folder> <note>      fails if any differs now
set -u

[ $# -eq 3 ] || { echo "usage: $0 snapshot|check <game folder> <note>" >&2; exit 2; }
MODE=$1
GAME=$2
NOTE=$3

state() {
    for file in data_window.dat data_config.dat data_score.dat window.dat; do
        if [ -e "$GAME/$file" ] || [ -L "$GAME/$file" ]; then
            echo "$file $(stat -c '%F %a' "$GAME/$file") $(sha256sum <"$GAME/$file" 2>/dev/null)"
        else
            echo "$file absent"
        fi
    done
}

case "$MODE" in
    snapshot)
        # Written whole, then renamed into place: a second run of the suite
        # in this build folder that checks meanwhile never reads half a note.
        state >"$NOTE.$$" && mv -f "$NOTE.$$" "$NOTE" || { rm -f "$NOTE.$$"; exit 1; }
        cat "$NOTE"
        ;;
    check)
        [ -f "$NOTE" ] || { echo "FAIL: no snapshot at $NOTE" >&2; exit 1; }
        if ! diff "$NOTE" <(state); then
            echo "FAIL: a test changed the saved files in $GAME (or the game was played meanwhile)" >&2
            exit 1
        fi
        echo "the saved files in $GAME are as they were"
        ;;
    *)
        echo "usage: $0 snapshot|check <game folder> <note>" >&2
        exit 2
        ;;
esac
