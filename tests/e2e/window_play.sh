#!/usr/bin/env bash
# The window appears with a dealt board, a click on a free tile selects it, Ctrl+C ends the program.
# usage: window_play.sh PATH-TO-Velmar
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
# The window without the side panel, quiet.
printf '[Velmar]\nShowHallOfFame=0\nStartMusic=0\n' >"$XDG_CONFIG_HOME/Velmar.ini"
"$program" &
app_pid=$!

wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$X,$Y" == "0,0" ]] || fail "window at $X,$Y, not at the top-left corner"
[[ "${WIDTH}x$HEIGHT" == "710x570" ]] || fail "window is ${WIDTH}x$HEIGHT, not 710x570"

sleep 0.5
import -window root "$work/dealt.png"

# The board surface is 704 wide; the black window shows right of it, from the surface's top down.
top=""
for y in $(seq 0 200); do
    if [[ $(pixel "$work/dealt.png" 707 "$y") == "#000000" ]]; then top=$y; break; fi
done
[[ -n "$top" ]] || fail "board surface not found"

# A dealt board has many colours; a covered or empty one has few.
colours=$(convert "$work/dealt.png" -crop "704x468+0+$top" +repage -format %k info:)
((colours > 100)) || fail "no dealt board on screen ($colours colours)"

# The Traditional layout's lone tile at column 3, row 10, level 1 is free: its face spans board
# pixels 20 to 60 and 185 to 235, drawn (36, 25) further into the surface. The pointer goes there
# first, so that the hover outline is on both pictures and only the selection tells them apart.
face_x=56
face_y=$((top + 210))
xdotool mousemove 70 $((top + 230))
sleep 0.5
import -window root "$work/hover.png"
xdotool click 1
sleep 0.5
import -window root "$work/selected.png"
# Inside the face, clear of the outline.
changed=$(area_difference "$work/hover.png" "$work/selected.png" 30 40 $((face_x + 5)) $((face_y + 5)))
((changed > 100)) || fail "the clicked tile's face did not change ($changed pixels)"

quit_with_ctrl_c "$wid"
echo "1 passed, 0 failed"
