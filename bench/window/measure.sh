#!/usr/bin/env bash
# Whole-process figures of the game window beside a bare Qt window (one 10 ms precise timer), on
# Xvfb 1024 x 768, measured in the same run and given as ratios (never asserted):
#   - launch until the dealt board (the bare window: its black) is on screen, median of ROUNDS
#     interleaved rounds,
#   - peak resident memory (/usr/bin/time -v),
#   - CPU of each thread while the window is left alone for IDLE seconds: the game with its music
#     playing (as it starts by default) and with music off, and the bare window, all three at
#     once, each on its own Xvfb.
# usage: measure.sh [PATH-TO-Velmar] [IDLE-SECONDS] [ROUNDS]  (default: the Velmar beside this
# script, 20 s, 5 rounds)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/Velmar}
idle_seconds=${2:-20}
rounds=${3:-5}
bare=$here/bare-qt-window
watch=$here/board-watch
source "${VELMAR_E2E_HELPERS:-@E2E_HELPERS@}"
for p in "$program" "$bare" "$watch"; do [[ -x "$p" ]] || fail "no program at $p"; done
for tool in /usr/bin/time Xvfb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages time, xvfb)"
done

start_xvfb 1024x768
main_display=$DISPLAY

# More servers for the runs that go on side by side; another_display NAME sets $display.
extra_xvfb=()
finish() {
    local p
    for p in "${extra_xvfb[@]}" "${runs[@]}"; do kill "$p" 2>/dev/null || true; done
    cleanup
}
runs=()
trap finish EXIT
another_display() {
    local file="$work/display.$1"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$file" 2>"$work/xvfb.$1.log" &
    extra_xvfb+=($!)
    for _ in $(seq 100); do
        [[ -s "$file" ]] && break
        sleep 0.05
    done
    [[ -s "$file" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.$1.log")"
    display=":$(head -n1 "$file")"
}

# A settings folder of its own for a run; "off" stores music switched off.
settings() {
    local dir="$work/config.$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    if [[ $2 == off ]]; then printf '[Velmar]\nPlayMusic=0\nStartMusic=0\n' >"$dir/Velmar.ini"; fi
    echo "$dir"
}

# launch NAME PROGRAM WHAT(board|black) MUSIC(on|off) DISPLAY: starts PROGRAM under /usr/bin/time,
# waits until it shows WHAT, and leaves in $work/NAME.* the time's report, the pid of time and of
# the program, and the milliseconds from launch to the frame.
launch() {
    local name=$1 prog=$2 what=$3 music=$4 display=$5 title t0 seen
    [[ $what == board ]] && title='Velmar 3.01' || title='Bare Qt window'
    t0=$(date +%s%N)
    DISPLAY=$display XDG_CONFIG_HOME=$(settings "$name" "$music") /usr/bin/time -v -o "$work/$name.time" "$prog" \
        >/dev/null 2>&1 &
    echo $! >"$work/$name.timepid"
    runs+=($!)
    seen=$(DISPLAY=$display "$watch" "$title" "$what" 10) || fail "$name: $title never showed its $what"
    echo $((($(cut -d' ' -f1 <<<"$seen") - t0) / 1000000)) >"$work/$name.ms"
    pgrep -P "$(cat "$work/$name.timepid")" | head -n1 >"$work/$name.pid"
}

# Ends a run (SIGTERM: the programs close in order) and gives its peak memory in KiB.
finish_run() {
    local name=$1 timepid
    timepid=$(cat "$work/$name.timepid")
    kill -TERM "$(cat "$work/$name.pid")" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$timepid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$timepid" 2>/dev/null && kill -KILL "$(cat "$work/$name.pid")" 2>/dev/null
    wait "$timepid" 2>/dev/null || true
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/$name.time"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# ---- start-up, interleaved rounds on one server
for r in $(seq "$rounds"); do
    for who in bare game; do
        if [[ $who == bare ]]; then launch "start-$who-$r" "$bare" black on "$main_display"
        else launch "start-$who-$r" "$program" board on "$main_display"; fi
        cat "$work/start-$who-$r.ms" >>"$work/start-$who.list"
        finish_run "start-$who-$r" >/dev/null
    done
done
start_bare=$(median <"$work/start-bare.list")
start_game=$(median <"$work/start-game.list")

# ---- left alone, side by side
another_display bare
launch idle-bare "$bare" black on "$display"
another_display on
launch idle-on "$program" board on "$display"
another_display off
launch idle-off "$program" board off "$display"
sleep 3  # start-up has settled

# Nanoseconds run and times scheduled by each thread of a run: "main", "audio" (SDL's audio
# threads) or "other".
thread_cpu() {
    local pid=$1 f tid comm run wait slices
    for f in /proc/"$pid"/task/*; do
        tid=${f##*/}
        read -r run wait slices <"$f/schedstat" || continue
        comm=$(cat "$f/comm")
        if [[ $tid == "$pid" ]]; then echo "$tid main $run $slices"
        elif [[ $comm == SDLAudio* ]]; then echo "$tid audio $run $slices"
        else echo "$tid other $run $slices"; fi
    done
}
for name in idle-bare idle-on idle-off; do thread_cpu "$(cat "$work/$name.pid")" >"$work/$name.cpu0"; done
w0=$(date +%s%N)
sleep "$idle_seconds"
for name in idle-bare idle-on idle-off; do thread_cpu "$(cat "$work/$name.pid")" >"$work/$name.cpu1"; done
w1=$(date +%s%N)

# Percent of one core per kind of thread: main audio other total, then the wake-ups a second of
# the whole process (threads that came or went during the measurement count from zero or are
# left out).
percent() {
    awk -v w=$((w1 - w0)) '
        FNR == NR { before[$1] = $3; slices[$1] = $4; next }
        { kind[$2] += $3 - ($1 in before ? before[$1] : 0); wakes += $4 - ($1 in slices ? slices[$1] : 0) }
        END {
            total = kind["main"] + kind["audio"] + kind["other"]
            printf "%.3f %.3f %.3f %.3f %.0f\n", 100 * kind["main"] / w, 100 * kind["audio"] / w,
                   100 * kind["other"] / w, 100 * total / w, wakes * 1e9 / w
        }' "$work/$1.cpu0" "$work/$1.cpu1"
}
read -r bare_main bare_audio bare_other bare_total bare_wakes < <(percent idle-bare)
read -r on_main on_audio on_other on_total on_wakes < <(percent idle-on)
read -r off_main off_audio off_other off_total off_wakes < <(percent idle-off)

rss_bare=$(finish_run idle-bare)
rss_on=$(finish_run idle-on)
rss_off=$(finish_run idle-off)
rss_game=$((rss_on > rss_off ? rss_on : rss_off))

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f x", a / b; else print "-" }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

printf '%-44s %12s %12s %9s\n' "$(basename "$program") beside a bare Qt window" game bare ratio
printf '%-44s %9s ms %9s ms %9s\n' "launch to board on screen (median of $rounds)" "$start_game" "$start_bare" \
    "$(ratio "$start_game" "$start_bare")"
printf '%-44s %12s %12s %9s\n' "peak resident memory" "$(mib "$rss_game")" "$(mib "$rss_bare")" \
    "$(ratio "$rss_game" "$rss_bare")"
echo "CPU left alone for ${idle_seconds} s, % of one core:"
printf '%-44s %12s %12s %9s\n' "  music on:  total" "$on_total" "$bare_total" "$(ratio "$on_total" "$bare_total")"
printf '%-44s %12s %12s %9s\n' "             main thread" "$on_main" "$bare_main" "$(ratio "$on_main" "$bare_main")"
printf '%-44s %12s %12s\n' "             audio thread" "$on_audio" "-"
printf '%-44s %12s %12s\n' "             other threads" "$on_other" "$bare_other"
printf '%-44s %12s %12s %9s\n' "             wake-ups a second" "$on_wakes" "$bare_wakes" "$(ratio "$on_wakes" "$bare_wakes")"
printf '%-44s %12s %12s %9s\n' "  music off: total" "$off_total" "$bare_total" "$(ratio "$off_total" "$bare_total")"
printf '%-44s %12s %12s %9s\n' "             main thread" "$off_main" "$bare_main" "$(ratio "$off_main" "$bare_main")"
printf '%-44s %12s %12s\n' "             audio thread" "$off_audio" "-"
printf '%-44s %12s %12s\n' "             other threads" "$off_other" "$bare_other"
printf '%-44s %12s %12s %9s\n' "             wake-ups a second" "$off_wakes" "$bare_wakes" "$(ratio "$off_wakes" "$bare_wakes")"
echo "peak memory: music on $(mib "$rss_on"), music off $(mib "$rss_off")"
