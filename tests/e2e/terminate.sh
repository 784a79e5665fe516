#!/usr/bin/env bash
# A polite request to end (SIGTERM, as a desktop's log-out or `kill` sends) ends the program promptly,
# in each edition: the audio library must not take the signal for itself.
# usage: terminate.sh PATH-TO-PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
"$program" &
app_pid=$!
wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
kill -TERM "$app_pid"
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$app_pid" 2>/dev/null && fail "SIGTERM did not end the program"
app_pid=""
echo "1 passed, 0 failed"
