#!/bin/bash
# Screenshots of the real program under a virtual X display, played with
# keys as a player would: the title with its main menu, the character list,
# stage 0 in play with the status panel (as it starts and ten seconds on),
# the pause window, and a conversation (the first talk of the fifth stage,
# reached through the practice list). The pictures go to screenshots/xvfb_*.png in the build folder.
#
# The program runs in a scratch folder whose game/ holds links to the
# build's assets and a score file in which character 0 has cleared every
# stage, so the build's own saved files are never touched.
#
# Usage: screenshots_xvfb.sh [<build folder>]   (default: ./build or .)
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

BUILD=${1:-}
if [ -z "$BUILD" ]; then
    if [ -x build/zurizuri ]; then BUILD=build; else BUILD=.; fi
fi
BUILD=$(realpath "$BUILD")
GAME="$BUILD/zurizuri"
[ -x "$GAME" ] || fail "no program at $GAME"
[ -d "$BUILD/game" ] || fail "no game/ folder in $BUILD"
for tool in Xvfb xdotool xwininfo xwd convert; do
    command -v "$tool" >/dev/null ||
        fail "$tool is missing (install xvfb, x11-apps, x11-utils, xdotool, imagemagick)"
done

export LC_ALL=C.UTF-8
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
OUT="$BUILD/screenshots"
mkdir -p "$OUT"

WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
. "$(dirname "$0")/on_exit.sh"
on_exit cleanup

# The scratch folder: assets linked, character 0's progress at six stages.
mkdir -p "$WORK/run/game"
for asset in "$BUILD"/game/bitmap_chara.png "$BUILD"/game/wave*.wav "$BUILD"/game/music*.mid; do
    ln -s "$asset" "$WORK/run/game/"
done
{
    printf '\006\000\000\000'
    head -c 84 /dev/zero
} >"$WORK/run/game/data_score.dat"

. "$(dirname "$0")/xvfb_display.sh"
start_xvfb

(cd "$WORK/run" && exec "$RUN_TIED" "$GAME") 2>"$WORK/game.stderr" &
GAME_PID=$!

WINDOW=""
for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --class '^zurizuri$' 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/game.stderr")"
    sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window appeared"
geometry() {  # geometry <field name of xwininfo>
    xwininfo -id "$WINDOW" | sed -n "s/^ *$1: *//p"
}
LEFT=$(geometry "Absolute upper-left X")
TOP=$(geometry "Absolute upper-left Y")
xdotool mousemove $((LEFT + 320)) $((TOP + 240))
sleep 1

# The game reads the keyboard once a frame: each key is held 0.12 s.
press() {
    xdotool keydown "$1"
    sleep 0.12
    xdotool keyup "$1"
    sleep "${2:-0.3}"
}

shot() {  # shot <name>: the window's 640 x 480 client area
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before $1: $(cat "$WORK/game.stderr")"
    xwd -root -silent | convert xwd:- -crop "640x480+$LEFT+$TOP" +repage "png:$OUT/xvfb_$1.png" ||
        fail "no screenshot $1"
    echo "$OUT/xvfb_$1.png"
}

# Keys as the program starts them: arrows, Z confirm, X cancel, C pause.
press z 1.2          # skips the intro; the main menu is there at once
shot title
press z 1.2          # story: the menu fades over to the character list
shot characters
press z 4            # character 0: the fade into stage 0, her entry
shot stage
sleep 6              # the first waves
shot stage_later
press c 0.5          # pause
shot pause
press Down
press z              # return to the title? (the question saves)
press Left
press z 2            # yes: the fade back to the title's intro
press z 1.2          # skip the intro
press Down
press z 1.2          # practice: the character list
press z 1.2          # character 0: the stage list
for _ in 1 2 3 4; do press Down 0.2; done
press z 2.5          # the fifth stage: its first talk opens as the view starts to climb
shot conversation
press x 1.2          # the next entry
shot conversation_next

xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the program did not end on Escape"
fi
wait "$GAME_PID"
CODE=$?
GAME_PID=""
[ "$CODE" = 0 ] || fail "exit code $CODE: $(cat "$WORK/game.stderr")"
echo "PASS"
