#!/usr/bin/env bash
# A signal asks the game to close as File > Exit does: the close query runs in full and the
# program then ends by that signal, within a few seconds.
#   option: an option changed through the menu, "Switch to 800x600 at startup" on a 1024 x 768
#           screen; the option and the hall of fame are in Velmar.ini, the screen has its size back
#           and no mode of ours is left.
#   modal:  the same with the about window open: it is closed first.
#   menu:   the same with a menu open.
#   second: the settings cannot be written, so the close waits on its warning; a second signal
#           ends the program at once.
# usage: signals.sh PATH-TO-PROGRAM TERM|INT|HUP option|modal|menu|second
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/close_checks.sh"
program=$1
signal=$2
case=$3
signum=$(kill -l "$signal")

if [[ "$case" == second ]]; then
    start_xvfb 1024x768
    # A folder where the file should be: every write fails, for root too.
    mkdir "$XDG_CONFIG_HOME/Velmar.ini"
    env --default-signal "$program" &
    app_pid=$!
    [[ -n "$(main_window)" ]] || fail "no main window"
    sleep 1
    kill "-$signal" "$app_pid"
    timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01$' >/dev/null ||
        fail "no warning that the settings were not saved"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its close had run"
    kill "-$signal" "$app_pid"
    wait_for_end "a second SIG$signal did not end the program" 2
    ((status == 128 + signum)) || fail "exit status $status, not the end by SIG$signal"
    echo "1 passed, 0 failed"
    exit 0
fi

start_switched_and_changed "$program" "$case"
kill "-$signal" "$app_pid"
wait_for_end "SIG$signal did not end the program" 5
((status == 128 + signum)) || fail "exit status $status, not the end by SIG$signal"
check_written
check_display_given_back
echo "1 passed, 0 failed"
