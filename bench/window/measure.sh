#!/usr/bin/env bash
# Whole-process figures of the game window on Xvfb (1024 x 768), measured, never asserted:
#   - time from launch until a dealt board is on screen,
#   - peak resident memory (/usr/bin/time -v),
#   - CPU while a game runs untouched (/proc/PID/task/*/schedstat, nanoseconds, all threads).
# usage: measure.sh [PATH-TO-Velmar] [IDLE-SECONDS]   (default: the Velmar beside this script, 30 s)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/Velmar}
idle_seconds=${2:-30}
source "${VELMAR_E2E_HELPERS:-@E2E_HELPERS@}"
[[ -x "$program" ]] || fail "no program at $program"
for tool in /usr/bin/time pgrep xwd xdotool Xvfb convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages time, procps, x11-apps, xdotool, xvfb, imagemagick)"
done

start_xvfb 1024x768
now_ns() { date +%s%N; }

# ---- launch, then grab the window as fast as xwd can until one frame shows the board
t0=$(now_ns)
/usr/bin/time -v -o "$work/time.txt" "$program" &
time_pid=$!
wid=""
for _ in $(seq 400); do
    wid=$(xdotool search --onlyvisible --name '^Velmar 3\.01 $' 2>/dev/null | head -n1 || true)
    [[ -n "$wid" ]] && break
    sleep 0.005
done
[[ -n "$wid" ]] || fail "no main window"
frames=0
for i in $(seq 40); do
    xwd -id "$wid" -silent >"$work/frame$i.xwd" 2>/dev/null || break
    echo "$(now_ns)" >"$work/frame$i.t"
    frames=$i
done
app_pid=$(pgrep -P "$time_pid" | head -n1)

# The board surface starts where the black window colour shows right of it (x 707).
first_board=""
for i in $(seq "$frames"); do
    convert "$work/frame$i.xwd" "$work/frame.png"
    top=""
    for y in $(seq 0 200); do
        if [[ $(pixel "$work/frame.png" 707 "$y") == "#000000" ]]; then top=$y; break; fi
    done
    [[ -n "$top" ]] || continue
    colours=$(convert "$work/frame.png" -crop "704x468+0+$top" +repage -format %k info:)
    if ((colours > 100)); then first_board=$i; break; fi
done
[[ -n "$first_board" ]] || fail "no dealt board within $frames frames"
board_ms=$((($(cat "$work/frame$first_board.t") - t0) / 1000000))

# ---- a running game left alone
sleep 2
cpu_ns() {
    local sum=0 f run rest
    for f in /proc/"$app_pid"/task/*/schedstat; do
        read -r run rest <"$f"
        sum=$((sum + run))
    done
    echo "$sum"
}
c0=$(cpu_ns)
w0=$(now_ns)
sleep "$idle_seconds"
c1=$(cpu_ns)
w1=$(now_ns)
ticks_state=$(awk '{print $3}' /proc/"$app_pid"/stat)

# ---- Ctrl+C ends it; /usr/bin/time then reports the peak
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+c
wait "$time_pid" || true
app_pid=""
peak_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")

cpu_percent=$(awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) 'BEGIN { printf "%.3f", 100 * c / w }')
peak_mib=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
echo "dealt board on screen after launch: ${board_ms} ms (frame $first_board; xwd adds up to ~15 ms)"
echo "peak resident memory:               ${peak_mib} MiB"
echo "CPU of a running game left alone:   ${cpu_percent} % of one core over ${idle_seconds} s (state $ticks_state)"
