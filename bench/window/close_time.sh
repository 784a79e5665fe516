#!/usr/bin/env bash
# Whole-process figure of the close, measured, never asserted: the time from the request (File >
# Exit by Ctrl+C, or SIGTERM) until the process has ended, in each edition, on Xvfb with SDL's
# dummy audio driver and the music playing. The median and the slowest of RUNS runs each.
# usage: close_time.sh [FOLDER-OF-THE-PROGRAMS] [RUNS]   (default: this script's folder, 5 runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-$here}
runs=${2:-5}
source "${VELMAR_E2E_HELPERS:-@E2E_HELPERS@}"

# One close of $1 by $2 (ctrl+c or TERM); the milliseconds in $took.
close_once() {
    printf '[Velmar]\nStartMusic=1\n' >"$XDG_CONFIG_HOME/Velmar.ini"
    "$1" &
    app_pid=$!
    local wid t0
    wid=$(main_window)
    [[ -n "$wid" ]] || fail "no main window"
    sleep 1.5
    xdotool windowfocus --sync "$wid"
    t0=$(date +%s%N)
    if [[ $2 == TERM ]]; then kill -TERM "$app_pid"; else xdotool key --clearmodifiers ctrl+c; fi
    while kill -0 "$app_pid" 2>/dev/null; do sleep 0.002; done
    took=$((($(date +%s%N) - t0) / 1000000))
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

start_xvfb 1024x768
for program in Velmar velmar-nodx; do
    [[ -x "$folder/$program" ]] || fail "no program at $folder/$program"
    for how in ctrl+c TERM; do
        times=()
        for _ in $(seq "$runs"); do
            close_once "$folder/$program" "$how"
            times+=("$took")
        done
        sorted=($(printf '%s\n' "${times[@]}" | sort -n))
        printf '%-12s close by %-6s median %5d ms  slowest %5d ms  (%s)\n' "$program" "$how" \
            "${sorted[$((runs / 2))]}" "${sorted[$((runs - 1))]}" "${times[*]}"
    done
done
