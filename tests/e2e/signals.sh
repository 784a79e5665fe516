#!/usr/bin/env bash
# A signal asks the game to close as File > Exit does: the close query runs in full and the
# program then ends by that signal, within a few seconds.
#   option: an option changed through the menu, "Switch to 800x600 at startup" on a 1024 x 768
#           screen; the option and the hall of fame are in Velmar.ini, the screen has its size back
#           and no mode of ours is left.
#   modal:  the same with the about window open: it is closed first.
#   second: the settings cannot be written, so the close waits on its warning; a second signal
#           ends the program at once.
# usage: signals.sh PATH-TO-PROGRAM TERM|INT|HUP option|modal|second
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1
signal=$2
case=$3

screen_size() { xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
our_modes() { xrandr --verbose | grep -c 'Velmar-' || true; }

# Waits up to $2 seconds for the program to end; its exit status in $status.
wait_for_end() {
    for _ in $(seq $(($2 * 20))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$1"
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
}

start_xvfb 1024x768
ini="$XDG_CONFIG_HOME/Velmar.ini"
if [[ "$case" == second ]]; then
    # A folder where the file should be: every write fails, for root too.
    mkdir "$ini"
else
    printf '[Velmar]\nStartMusic=0\nSetRes800=1\n' >"$ini"
fi
# A script's background job starts with SIGINT ignored; a program started from a desktop does not.
env --default-signal "$program" &
app_pid=$!
wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
sleep 1

if [[ "$case" == second ]]; then
    kill "-$signal" "$app_pid"
    timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01$' >/dev/null ||
        fail "no warning that the settings were not saved"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its close had run"
    kill "-$signal" "$app_pid"
    wait_for_end "a second SIG$signal did not end the program" 2
    signum=$(kill -l "$signal")
    ((status == 128 + signum)) || fail "exit status $status, not the end by SIG$signal"
    echo "1 passed, 0 failed"
    exit 0
fi

[[ $(screen_size) == 800x600 ]] || fail "the screen is $(screen_size) while the game runs, not 800x600"
(($(our_modes) > 0)) || fail "no mode of ours while the game runs"
xdotool windowfocus --sync "$wid"
# Ctrl+F hides the side panel: ShowHallOfFame is written as 0.
xdotool key --clearmodifiers ctrl+f
sleep 0.3
if [[ "$case" == modal ]]; then
    xdotool key --clearmodifiers ctrl+a
    timeout 10 xdotool search --sync --onlyvisible --name '^About Velmar$' >/dev/null || fail "no about window"
fi

kill "-$signal" "$app_pid"
wait_for_end "SIG$signal did not end the program" 5
signum=$(kill -l "$signal")
((status == 128 + signum)) || fail "exit status $status, not the end by SIG$signal"

grep -qx 'ShowHallOfFame=0' "$ini" || fail "the changed option was not written"
grep -qx 'SetRes800=1' "$ini" || fail "SetRes800 not written back"
for s in Traditional Dragon BigHole Theater Beatle; do
    grep -qx "\[$s\]" "$ini" || fail "no hall-of-fame section $s"
done
[[ $(grep -c '^Rank' "$ini") == 50 ]] || fail "the hall of fame was not written"
[[ $(screen_size) == 1024x768 ]] || fail "the screen is $(screen_size) after the close, not 1024x768"
(($(our_modes) == 0)) || fail "a mode of ours is left after the close"
echo "1 passed, 0 failed"
