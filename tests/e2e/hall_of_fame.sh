#!/usr/bin/env bash
# A Traditional game won with the mouse, each pair found by a hint: the result box, the hall of
# fame's after-game window, the side panel's new entry and the entry written at the close.
# usage: hall_of_fame.sh PATH-TO-PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
# Rank $1 of a hall section: name $2, total time $3, no malus.
entry() { printf 'Rank%d=%-8s %4d %4d\n' "$1" "$2" "$3" 0; }
# Hints cost 40 seconds each, so the ranks after the first are slow enough for a game of hints.
{
    printf '[Velmar]\nStartMusic=0\nPlayMusic=0\nHighlight=0\nCoolMouse=0\nShowHallOfFame=0\n'
    printf '[Traditional]\n'
    entry 1 Quick 100
    for r in $(seq 2 10); do entry "$r" "Slow$r" 5900; done
} >"$XDG_CONFIG_HOME/Velmar.ini"

start_on_board "$program"
cp "$work/now.ppm" "$work/start.ppm"
# Then the side panel, by its shortcut.
xdotool key --clearmodifiers ctrl+f
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    ((WIDTH == 802)) && break
    sleep 0.1
done
((WIDTH == 802)) || fail "the side panel did not open (window ${WIDTH} wide)"
# Painted: its ranks stand where the black window showed.
for _ in $(seq 50); do
    shot before
    (($(differing "$work/start.ppm" "$work/before.ppm" 80x300 712 $((top + 130))) > 1000)) && break
    sleep 0.1
done
cp "$work/before.ppm" "$work/panel-before.ppm"
# A game can be left with no pair that a shuffle opens (the last two tiles of a group one on the
# other): then a new game is dealt.
pairs=0
shuffles=0
games=1
while ((pairs < 72)); do
    if remove_hinted_pair; then
        ((++pairs))
        continue
    fi
    # No pair is left: shuffle.
    ((++shuffles <= 30)) || fail "no hint after 30 shuffles"
    xdotool key --clearmodifiers ctrl+s
    if ! board_changes "$work/before.ppm" 1000; then
        ((++games <= 3)) || fail "three games lost"
        xdotool key --clearmodifiers F1
        board_changes "$work/before.ppm" 1000 || fail "no new game"
        pairs=0
    fi
    cp "$work/now.ppm" "$work/before.ppm"
done

# The result box over the covered board, then the hall of fame naming the rank reached.
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^You made a high score !$' | head -n1 || true)
[[ -n "$box" ]] || fail "no result box after $pairs pairs"
shot result
keep result
xdotool windowfocus --sync "$box" key --clearmodifiers Return
scores=$(timeout 10 xdotool search --sync --onlyvisible --name '^High Scores$' | head -n1 || true)
[[ -n "$scores" ]] || fail "no hall-of-fame window after the result box"
shot scores
keep scores
xdotool windowfocus --sync "$scores" key --clearmodifiers Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^High Scores$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^High Scores$' >/dev/null 2>&1 && fail "the hall-of-fame window stays open"

# The side panel lists the new entry at rank 2: its rows from rank 2 down changed.
shot after
keep after
changed=$(differing "$work/panel-before.ppm" "$work/after.ppm" 80x300 712 $((top + 130)))
((changed > 50)) || fail "the side panel did not change ($changed pixels)"

quit_with_ctrl_c "$wid"
section=$(sed -n '/^\[Traditional\]/,/^\[/p' "$XDG_CONFIG_HOME/Velmar.ini")
grep -qx "$(entry 1 Quick 100)" <<<"$section" || fail "rank 1 changed: $section"
grep -Eqx 'Rank2=Player1  [ 0-9]{4} [ 0-9]{4}' <<<"$section" || fail "no entry at rank 2: $section"
grep -qx "$(entry 3 Slow2 5900)" <<<"$section" || fail "rank 2 did not move down: $section"
grep -qx "$(entry 10 Slow9 5900)" <<<"$section" || fail "rank 9 did not move down: $section"
echo "1 passed, 0 failed"
