#!/usr/bin/env bash
# The desktop session's log-out, from a session manager of our own (session_manager.cpp): the
# game saves when the session asks it to, and closes as File > Exit does when the session ends it.
#   die:    the usual log-out, save then Die, with the about window open: the program ends with
#           status 0, the option and the hall of fame are written, the display is given back.
#   no-die: the session saves, then ends its X server without a Die: what was asked to be saved
#           is in Velmar.ini.
#   checkpoint: the session saves with no log-out: the file is written and the game goes on, its
#           display still switched, until the player's own close.
# usage: logout.sh PATH-TO-PROGRAM PATH-TO-session_manager die|no-die|checkpoint
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/close_checks.sh"
program=$1
manager=$2
case=$3

# The manager needs no display: it is started first and the program finds it through the
# environment, as it would in a desktop session.
export ICEAUTHORITY="$work/iceauthority"
manager_log="$work/session.log"
"$manager" "$work/log-out" $([[ $case != die ]] && echo "--$case") >"$manager_log" 2>&1 &
manager_pid=$!
trap 'kill "$manager_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    grep -q '^SESSION_MANAGER=' "$manager_log" && break
    sleep 0.05
done
export SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$manager_log")
[[ -n "$SESSION_MANAGER" ]] || fail "the session manager did not start: $(cat "$manager_log")"

start_switched_and_changed "$program" modal
grep -qx registered "$manager_log" || fail "the program did not register with the session"
touch "$work/log-out"

if [[ "$case" != die ]]; then
    for _ in $(seq 100); do
        grep -qx saved "$manager_log" && break
        sleep 0.05
    done
    grep -qx saved "$manager_log" || fail "the program did not save for the session: $(cat "$manager_log")"
fi
if [[ "$case" == checkpoint ]]; then
    check_written
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || fail "a checkpoint ended the game"
    [[ $(screen_size) == 800x600 ]] || fail "a checkpoint gave the display back"
    xdotool key --clearmodifiers Escape
    quit_with_ctrl_c "$wid"
    check_display_given_back
    echo "1 passed, 0 failed"
    exit 0
fi
if [[ "$case" == no-die ]]; then
    # The session ends: its X server goes.
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    wait_for_end "the program outlived its X server" 5
    check_written
    echo "1 passed, 0 failed"
    exit 0
fi

wait_for_end "the log-out did not end the program: $(cat "$manager_log")" 5
((status == 0)) || fail "exit status $status"
check_written
check_display_given_back
grep -qx closed "$manager_log" || fail "the program did not leave the session"
echo "1 passed, 0 failed"
