#!/bin/bash
# The real program under a virtual X display with SDL's dummy audio:
#   1. it opens its 640 x 480 window titled "ずりずりぬびろか", shows a frame
#      (screenshot in smoke.png in its scratch folder) and ends with exit
#      code 0 on Escape;
#   2. it ends with exit code 0 when the window is closed as a window
#      manager closes it (WM_DELETE_WINDOW);
#   3. a copy whose title music is an empty file leaves the intro for the
#      title on Z, stays below one core and ends with exit code 0 within a
#      second of Escape (such a track once kept the audio thread spinning
#      and Escape never ended the program);
#   4. copies whose title music is one of the dense tracks of dense_midi
#      (thousands of events at one instant, resets in a loop of one tick)
#      keep within 0.3 of a core of the same run with the game's own title
#      music, write at most a handful of lines on stderr and end with exit
#      code 0 on Escape;
#   5. a copy without its game/ folder shows the graphics failure message
#      (also on stderr, with a line that names the sheet it did not find and
#      where it looked, also when started from /) and ends with exit code 1;
#   6. so does a copy with a 20000 x 20000 sheet, at once and without taking
#      the gigabytes such a texture would need;
#   7. so does the program where no display answers (DISPLAY unset, or naming
#      a display that is not there), within a few seconds, instead of running
#      unseen on one of SDL's display-less drivers; with no display of any
#      kind set, the first line on stderr is the game's own;
#   8. pipes in place of its saved files and of window.dat neither stop it
#      nor are waited on: the title comes up and Escape ends it;
#   9. the title's display-mode switch saves past a hostile game/: links
#      planted where the new files were once written are not followed, a
#      0600 record stays 0600 (and, run as root, stays another user's), a
#      read-only record and a directory in place of the score record are
#      kept as they are and named on stderr while the other is written, and
#      no file of the save's own is left; at start-up the hidden new file of
#      a save killed two hours ago went, while a young one, one of another
#      name, a folder and a link of that form, and a player's copies of the
#      records (those of the forms saves once gave their new files among
#      them) stayed, byte for byte.
# Every run is of a copy in a scratch folder holding the assets and none of
# the build's saved files: those are a player's.
# Usage: smoke_xvfb.sh <zurizuri> [<x11_send_close> [<flat_png> [<dense_midi>]]]
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -ge 1 ] || fail "usage: $0 <zurizuri> [<x11_send_close> [<flat_png> [<dense_midi>]]]"
GAME=$(realpath "$1")
CLOSER=${2:-$(dirname "$GAME")/x11_send_close}
FLAT_PNG=${3:-$(dirname "$GAME")/flat_png}
DENSE_MIDI=${4:-$(dirname "$GAME")/dense_midi}
[ -x "$GAME" ] || fail "no program at $GAME"
[ -x "$CLOSER" ] || fail "no x11_send_close at $CLOSER"
[ -x "$FLAT_PNG" ] || fail "no flat_png at $FLAT_PNG"
[ -x "$DENSE_MIDI" ] || fail "no dense_midi at $DENSE_MIDI"
for tool in Xvfb xdotool xwininfo xprop xwd convert /usr/bin/time; do
    command -v "$tool" >/dev/null ||
        fail "$tool is missing (install xvfb, x11-apps, x11-utils, xdotool, imagemagick, time)"
done

export LC_ALL=C.UTF-8
export SDL_AUDIODRIVER=dummy
# A sanitized build's leak check lists the suppressions it used on stderr at
# every exit; the program's own lines are what is counted here.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
# Only X: without it SDL would fall back to other video drivers and run
# without a window on this display.
export SDL_VIDEODRIVER=x11
TITLE="ずりずりぬびろか"
FAILURE_LINE="初期化失敗: DirectX Graphicsの初期化を失敗しました(´･ω･\`)"

# The scratch folder lies where TMPDIR says (the suite's own folder for its
# scratch folders, under CTest), named after this process so that a second
# run of the suite leaves it alone; whatever the programs started here make
# for themselves lies in it too, and so do the screenshots.
WORK=$("$(dirname "$0")/scratch_folders.sh" make "${TMPDIR:-/tmp}" $$) || fail "no scratch folder"
export TMPDIR=$WORK
SHOT=$WORK/smoke.png
XVFB_PID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
. "$(dirname "$0")/on_exit.sh"
on_exit cleanup

# Xvfb picks a free display itself and tells its number. Every program
# started in the background here runs through RUN_TIED, which it defines:
# it dies with this script.
. "$(dirname "$0")/xvfb_display.sh"
start_xvfb

# start_game <folder> <log name>: runs the program from that folder.
start_game() {
    (cd "$1" && exec "$RUN_TIED" "$GAME") 2>"$WORK/$2.stderr" &
    GAME_PID=$!
}

# The program's shown window, once it is mapped.
wait_window() {
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --onlyvisible --class '^zurizuri$' 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_exit <seconds>: the program's exit code, or 124 when it had to be
# stopped (killed outright: a program stuck in its shut-down ignores SIGTERM).
wait_exit() {
    local code
    for _ in $(seq $(($1 * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            code=$?
            GAME_PID=""
            return $code
        fi
        sleep 0.1
    done
    kill -KILL "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    return 124
}

geometry() {  # geometry <window id> <field name of xwininfo>
    xwininfo -id "$1" | sed -n "s/^ *$2: *//p"
}

# shows_picture <window id> <png>: whether the window shows anything but
# black, its screenshot in the png. On a loaded machine the first frames can
# take a while: it looks again for up to ten seconds.
shows_picture() {
    local left top mean
    left=$(geometry "$1" "Absolute upper-left X")
    top=$(geometry "$1" "Absolute upper-left Y")
    for _ in $(seq 1 20); do
        xwd -root -silent | convert xwd:- "png:$2" || fail "no screenshot"
        mean=$(convert "$2" -crop "640x480+$left+$top" +repage -format '%[fx:mean]' info:)
        awk -v mean="$mean" 'BEGIN { exit !(mean > 0) }' && return 0
        sleep 0.5
    done
    return 1
}

GAME_DIR=$(dirname "$GAME")
[ -d "$GAME_DIR/game" ] || fail "no game/ folder beside $GAME"
BUILT_GAME=$GAME

# copy_game <folder>: the program and its assets, without the saved files,
# in a new folder; GAME becomes that copy.
copy_game() {
    mkdir -p "$1/game"
    cp "$BUILT_GAME" "$1/"
    cp "$GAME_DIR"/game/*.png "$GAME_DIR"/game/*.wav "$GAME_DIR"/game/*.mid "$1/game/"
    GAME="$1/$(basename "$BUILT_GAME")"
}

# The program's main loop sleeps once a frame (in clock_nanosleep or
# nanosleep: SLEEP_CALLS, by number), after it takes the window's events and
# before it reads the keyboard.
case "$(uname -m)" in
    x86_64) SLEEP_CALLS=" 35 230 " ;;
    aarch64) SLEEP_CALLS=" 101 115 " ;;
    *) SLEEP_CALLS="" ;;
esac

# frames <count>: waits until the program has gone to that sleep that many
# times since the call; after 3 a frame has read the keyboard as it was at
# the call and acted on it. A busy machine runs the program in fits, with
# frames far apart: they are counted, not timed. A sleep is counted when the
# main thread is seen in it once more after it has run since it was last
# seen there (schedstat's count of its turns on a processor), which counts
# no sleep twice. Where the thread cannot be watched, it waits 0.5 s.
frames() {
    local task=/proc/$GAME_PID/task/$GAME_PID count=0 last="" call rest ran waited turns
    local end=$((SECONDS + 30))
    while [ "$count" -lt "$1" ]; do
        if [ -z "$SLEEP_CALLS" ] || ! read -r call rest 2>/dev/null <"$task/syscall" ||
            ! read -r ran waited turns 2>/dev/null <"$task/schedstat"; then
            kill -0 "$GAME_PID" 2>/dev/null && sleep 0.5
            return 0
        fi
        if [[ $SLEEP_CALLS == *" $call "* ]]; then
            [ -n "$last" ] && [ "$turns" -gt "$last" ] && count=$((count + 1))
            last=$turns
        fi
        [ "$SECONDS" -lt "$end" ] || fail "the program ran no $1 frames in 30 s"
        sleep 0.005
    done
}

# press <key>: held until the program has read it, then let go until it has
# read that too, as a player presses it; at least 0.12 s down and 0.3 s up.
# The program reads the keyboard's state once a frame: a key let go before
# the next frame was never pressed for it.
press() {
    xdotool keydown "$1"
    sleep 0.12
    frames 3
    xdotool keyup "$1"
    sleep 0.3
    frames 3
}

# point_at <window id>: keys go to the focused window; SDL focuses its window
# when it is shown. (--sync would wait for ever when the pointer is there.)
point_at() {
    xdotool mousemove $(($(geometry "$1" "Absolute upper-left X") + 320)) \
        $(($(geometry "$1" "Absolute upper-left Y") + 240))
    sleep 0.2
}

# escape_ends <window id> <log name> <case>: Escape ends the program with
# exit code 0.
escape_ends() {
    point_at "$1"
    xdotool key Escape
    wait_exit 5
    local code=$?
    [ "$code" = 0 ] || fail "$3: exit code $code on Escape: $(cat "$WORK/$2.stderr")"
}

# --- 1: window, picture, Escape ---------------------------------------------
copy_game "$WORK/plain"
start_game "$WORK/plain" escape
WINDOW=$(wait_window) || fail "no window appeared: $(cat "$WORK/escape.stderr")"
sleep 1  # some frames
NAME=$(xprop -id "$WINDOW" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$NAME" = "$TITLE" ] || fail "window title is \"$NAME\", not \"$TITLE\""
WIDTH=$(geometry "$WINDOW" Width)
HEIGHT=$(geometry "$WINDOW" Height)
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "client area is ${WIDTH}x$HEIGHT, not 640x480"
LEFT=$(geometry "$WINDOW" "Absolute upper-left X")
TOP=$(geometry "$WINDOW" "Absolute upper-left Y")
shows_picture "$WINDOW" "$SHOT" || fail "the window shows nothing but black"
echo "window $WINDOW \"$NAME\" ${WIDTH}x$HEIGHT at $LEFT,$TOP; screenshot $SHOT"
escape_ends "$WINDOW" escape Escape
echo "Escape: exit code 0"

# --- 2: the window manager's close ------------------------------------------
start_game "$WORK/plain" close
WINDOW=$(wait_window) || fail "no window appeared: $(cat "$WORK/close.stderr")"
sleep 0.5
"$CLOSER" "$WINDOW" || fail "could not send the close request"
wait_exit 5
CODE=$?
[ "$CODE" = 0 ] || fail "close: exit code $CODE: $(cat "$WORK/close.stderr")"
echo "close: exit code 0"

# --- 3: a damaged music track ------------------------------------------------
copy_game "$WORK/damaged"
: >"$WORK/damaged/game/music00.mid"
start_game "$WORK/damaged" damaged
WINDOW=$(wait_window) || fail "damaged track: no window appeared: $(cat "$WORK/damaged.stderr")"
# Frames run only once the sound is set up, and a press must last a frame.
shows_picture "$WINDOW" "$WORK/damaged.png" || fail "damaged track: no picture"
point_at "$WINDOW"
press z  # the intro ends and the title music is asked for
sleep 0.2
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
BEFORE=$(cpu_ticks) || fail "damaged track: the program ended: $(cat "$WORK/damaged.stderr")"
sleep 1
AFTER=$(cpu_ticks) || fail "damaged track: the program ended: $(cat "$WORK/damaged.stderr")"
CORES=$(awk -v t=$((AFTER - BEFORE)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }')
awk -v c="$CORES" 'BEGIN { exit !(c < 1) }' || fail "damaged track: $CORES cores busy at the title"
xdotool key Escape
wait_exit 1
CODE=$?
[ "$CODE" = 0 ] || fail "damaged track: exit code $CODE a second after Escape"
echo "damaged track: $CORES cores at the title, exit code 0 within a second of Escape"

# --- 4: dense title music ----------------------------------------------------
# title_cores <folder> <log name>: runs the program from that folder, leaves
# the intro for the title on Z, so that the title music starts, and sets
# CORES to the cores it keeps busy over the next two seconds; then Escape
# must end it with exit code 0 within two seconds.
title_cores() {
    start_game "$1" "$2"
    local window before after code
    window=$(wait_window) || fail "$2: no window appeared: $(cat "$WORK/$2.stderr")"
    shows_picture "$window" "$WORK/$2.png" || fail "$2: no picture"
    point_at "$window"
    press z
    sleep 0.2
    before=$(cpu_ticks) || fail "$2: the program ended: $(cat "$WORK/$2.stderr")"
    sleep 2
    after=$(cpu_ticks) || fail "$2: the program ended: $(cat "$WORK/$2.stderr")"
    CORES=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%.2f", t / hz / 2 }')
    xdotool key Escape
    wait_exit 2
    code=$?
    [ "$code" = 0 ] || fail "$2: exit code $code two seconds after Escape"
}

copy_game "$WORK/dense"
"$DENSE_MIDI" "$WORK" >"$WORK/dense.list" || fail "no dense tracks"
title_cores "$WORK/dense" own
OWN_CORES=$CORES
echo "the game's own title music: $OWN_CORES cores at the title"
while IFS=$'\t' read -r track what; do
    cp "$track" "$WORK/dense/game/music00.mid"
    title_cores "$WORK/dense" "$(basename "$track" .mid)"
    log="$WORK/$(basename "$track" .mid).stderr"
    awk -v c="$CORES" -v own="$OWN_CORES" 'BEGIN { exit !(c <= own + 0.3) }' ||
        fail "$what: $CORES cores at the title, against $OWN_CORES with the game's own music"
    lines=$(wc -l <"$log")
    [ "$lines" -le 5 ] || fail "$what: $lines lines on stderr: $(head -n 5 "$log")"
    echo "$what: $CORES cores at the title, $lines lines on stderr, exit code 0 on Escape"
done <"$WORK/dense.list"

# answer_failure_box: where the message box shows and waits for its OK,
# presses it with Return.
answer_failure_box() {
    for _ in $(seq 100); do
        kill -0 "$GAME_PID" 2>/dev/null || return 0
        local box
        box=$(xwininfo -root -tree | grep '"初期化失敗"' | awk '{print $1}' | head -n1)
        if [ -n "$box" ]; then
            sleep 0.3
            xdotool mousemove $(($(geometry "$box" "Absolute upper-left X") + 20)) \
                $(($(geometry "$box" "Absolute upper-left Y") + 20))
            xdotool windowfocus "$box" 2>/dev/null
            sleep 0.2
            xdotool key Return
            return 0
        fi
        sleep 0.1
    done
}

# expect_graphics_failure <log name> <case> [<seconds>]: the program ends
# within that many seconds (5) with exit code 1 and the graphics failure
# message on stderr.
expect_graphics_failure() {
    wait_exit "${3:-5}"
    local code=$?
    [ "$code" = 1 ] || fail "$2: exit code $code, not 1: $(cat "$WORK/$1.stderr")"
    grep -qF "$FAILURE_LINE" "$WORK/$1.stderr" ||
        fail "$2: stderr lacks the failure message: $(cat "$WORK/$1.stderr")"
}

# --- 5: no game/ folder ------------------------------------------------------
mkdir "$WORK/nogame"
cp "$BUILT_GAME" "$WORK/nogame/"
GAME="$WORK/nogame/$(basename "$BUILT_GAME")"
start_game "$WORK/nogame" nogame
answer_failure_box
expect_graphics_failure nogame "without game/"
SHEET_LINE="zurizuri: cannot open game/bitmap_chara.png: No such file or directory (looked for as $WORK/nogame/game/bitmap_chara.png;"
grep -qF "$SHEET_LINE" "$WORK/nogame.stderr" ||
    fail "without game/: no line names the missing sheet: $(cat "$WORK/nogame.stderr")"
echo "without game/: exit code 1, \"$FAILURE_LINE\" and the sheet named on stderr"
if [ ! -e /game ]; then
    start_game / fromroot
    answer_failure_box
    expect_graphics_failure fromroot "started from /"
    grep -qF "(looked for as /game/bitmap_chara.png;" "$WORK/fromroot.stderr" ||
        fail "started from /: the sheet is not named /game/bitmap_chara.png: $(cat "$WORK/fromroot.stderr")"
    echo "started from /: exit code 1, the sheet looked for as /game/bitmap_chara.png"
fi

# --- 6: an oversized sheet ---------------------------------------------------
# Stretched to a 32768 x 32768 texture it would take some 6 GB and tens of
# seconds before failing anyway. time(1) gives the run's length and its peak
# memory; timeout(1) ends a run that has not failed after 20 seconds.
mkdir -p "$WORK/bigsheet/game"
cp "$BUILT_GAME" "$WORK/bigsheet/"
GAME="$WORK/bigsheet/$(basename "$BUILT_GAME")"
"$FLAT_PNG" "$WORK/bigsheet/game/bitmap_chara.png" 20000 20000 || fail "no oversized sheet"
(cd "$WORK/bigsheet" && exec "$RUN_TIED" /usr/bin/time -f "%e %M" -o "$WORK/bigsheet.time" \
    "$RUN_TIED" timeout -s KILL 20 "$RUN_TIED" "$GAME") 2>"$WORK/bigsheet.stderr" &
GAME_PID=$!
answer_failure_box
expect_graphics_failure bigsheet "20000 x 20000 sheet" 25
read -r SECONDS_TAKEN PEAK_KB < <(tail -n1 "$WORK/bigsheet.time")
awk -v s="$SECONDS_TAKEN" 'BEGIN { exit !(s < 5) }' ||
    fail "20000 x 20000 sheet: failing took $SECONDS_TAKEN s"
# Some 100 MB in a plain build, twice that sanitized; the decoded image alone
# would be 1.6 GB.
[ "$PEAK_KB" -lt $((1024 * 1024)) ] || fail "20000 x 20000 sheet: peak memory $PEAK_KB kB"
echo "20000 x 20000 sheet: exit code 1 after $SECONDS_TAKEN s, peak memory $PEAK_KB kB"

# --- 7: no display -----------------------------------------------------------
# SDL_VIDEODRIVER unset, as a player has it. A display number far past any
# server here stands for one that is not there. With no display set at all,
# as on a text console or in an ssh session, Wayland's variables are unset
# too.
copy_game "$WORK/nodisplay"
for case in "no display set" "DISPLAY=:5999"; do
    (
        cd "$WORK/nodisplay" || exit 99
        unset SDL_VIDEODRIVER
        if [ "$case" = "no display set" ]; then
            unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR
        else
            export DISPLAY=:5999
        fi
        exec "$RUN_TIED" timeout -s KILL 10 "$RUN_TIED" "$GAME"
    ) 2>"$WORK/nodisplay.stderr" &
    GAME_PID=$!
    expect_graphics_failure nodisplay "$case"
    FIRST_LINE=$(head -n1 "$WORK/nodisplay.stderr")
    case "$FIRST_LINE" in
        "zurizuri: "* | "$FAILURE_LINE") ;;
        *) fail "$case: the first line on stderr is not the game's: $FIRST_LINE" ;;
    esac
    echo "$case: exit code 1 and the graphics failure message; first on stderr: $FIRST_LINE"
done

# --- 8: pipes in place of the saved files -------------------------------------
copy_game "$WORK/pipes"
for file in data_config.dat data_score.dat window.dat; do
    mkfifo "$WORK/pipes/game/$file" || fail "no pipe"
done
start_game "$WORK/pipes" pipes
WINDOW=$(wait_window) || fail "pipes: no window appeared: $(cat "$WORK/pipes.stderr")"
shows_picture "$WINDOW" "$WORK/pipes.png" || fail "pipes: the window shows nothing"
escape_ends "$WINDOW" pipes pipes
echo "pipes for saved files and window.dat: the title, exit code 0 on Escape"

# --- 9: the display-mode switch saves past a hostile game/ --------------------
copy_game "$WORK/hostile"
SAVES="$WORK/hostile/game"
printf 'keep' >"$WORK/victim"
for file in data_window.dat data_config.dat data_score.dat; do
    ln -s "$WORK/victim" "$SAVES/$file.new"
done
printf '\000' >"$SAVES/data_window.dat"
chmod 600 "$SAVES/data_window.dat"
OWNER=$(id -u):$(id -g)
if [ "$(id -u)" = 0 ]; then
    OWNER=65534:65534  # a player's records, the game run as root
    chown "$OWNER" "$SAVES/data_window.dat"
fi
printf '\000\001\002\003\313\315\310\320\054\055\056\057' >"$SAVES/data_config.dat"
chmod 444 "$SAVES/data_config.dat"
CONFIG_BEFORE="$(stat -c '%i %a' "$SAVES/data_config.dat") $(sha256sum <"$SAVES/data_config.dat")"
mkdir "$SAVES/data_score.dat"
# What killed saves left: only the hidden regular file of the right name and
# age goes. A player's copies stay, whatever their names and ages.
touch -d '2 hours ago' "$SAVES/data_window.dat"
cp -p "$SAVES/data_window.dat" "$SAVES/data_window.dat.backup"
for name in .data_score.dat.saving-Old123 .data_window.dat.saving-Young1 \
    .data_config.dat.saving-Seven12 .data_score.dat.Old123 data_score.dat.Old123 \
    data_config.dat.before; do
    printf '%s' "$name" >"$SAVES/$name"
done
mkdir "$SAVES/.data_window.dat.saving-Dir123"
ln -s data_window.dat "$SAVES/.data_config.dat.saving-Lnk123"
for name in .data_score.dat.saving-Old123 .data_config.dat.saving-Seven12 \
    .data_window.dat.saving-Dir123 .data_score.dat.Old123 data_score.dat.Old123 \
    data_config.dat.before; do
    touch -d '2 hours ago' "$SAVES/$name"
done
touch -h -d '2 hours ago' "$SAVES/.data_config.dat.saving-Lnk123"
touch -d '1 minute ago' "$SAVES/.data_window.dat.saving-Young1"
COPIES="data_window.dat.backup .data_score.dat.Old123 data_score.dat.Old123 data_config.dat.before"
COPIES="$COPIES .data_window.dat.saving-Young1"
COPIES_BEFORE=$(cd "$SAVES" && sha256sum $COPIES)
BEFORE_SAVE=$(ls -A "$SAVES" | grep -vx .data_score.dat.saving-Old123 | sort)
start_game "$WORK/hostile" hostile
WINDOW=$(wait_window) || fail "hostile: no window appeared: $(cat "$WORK/hostile.stderr")"
shows_picture "$WINDOW" "$WORK/hostile.png" || fail "hostile: the window shows nothing"
point_at "$WINDOW"
press z  # the intro ends; the main menu
for _ in 1 2 3 4; do press Down; done
press z  # the display-mode switch, which saves
sleep 0.5
escape_ends "$WINDOW" hostile hostile
[ "$(cat "$WORK/victim")" = keep ] || fail "hostile: a save wrote through a planted link"
[ -f "$SAVES/data_window.dat" ] && [ ! -L "$SAVES/data_window.dat" ] ||
    fail "hostile: data_window.dat is not a regular file"
[ "$(od -An -tu1 "$SAVES/data_window.dat" | tr -d ' ')" = 1 ] ||
    fail "hostile: data_window.dat does not hold the full-screen mode"
[ "$(stat -c '%u:%g %a' "$SAVES/data_window.dat")" = "$OWNER 600" ] ||
    fail "hostile: data_window.dat is $(stat -c '%u:%g %a' "$SAVES/data_window.dat"), not $OWNER 600"
CONFIG_AFTER="$(stat -c '%i %a' "$SAVES/data_config.dat") $(sha256sum <"$SAVES/data_config.dat")"
[ "$CONFIG_AFTER" = "$CONFIG_BEFORE" ] ||
    fail "hostile: the read-only data_config.dat is now $CONFIG_AFTER, was $CONFIG_BEFORE"
for line in "game/data_config.dat was not saved: it is read-only" \
    "game/data_score.dat was not saved: Is a directory"; do
    grep -qxF "zurizuri: $line" "$WORK/hostile.stderr" ||
        fail "hostile: no line \"$line\" on stderr: $(cat "$WORK/hostile.stderr")"
done
AFTER_SAVE=$(ls -A "$SAVES" | sort)
[ "$AFTER_SAVE" = "$BEFORE_SAVE" ] ||
    fail "hostile: game/ holds $(echo $AFTER_SAVE), not $(echo $BEFORE_SAVE)"
[ "$(cd "$SAVES" && sha256sum $COPIES)" = "$COPIES_BEFORE" ] ||
    fail "hostile: a player's copy of a record changed"
echo "display-mode switch in a hostile game/: links untouched, data_window.dat $OWNER 600 and saved,"
echo "  the read-only record and the directory kept and named, no file left, the old leftover gone,"
echo "  the player's copies kept"
echo "PASS"
