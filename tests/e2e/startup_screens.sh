#!/usr/bin/env bash
# Start-up on a screen of the given size, with or without "Switch to 800x600 at startup": the
# window's outer geometry at the top-left corner, the toolbar, the side panel, the display mode
# while the game runs and after it, and what the close writes.
# usage: startup_screens.sh PATH-TO-Velmar WIDTHxHEIGHT SWITCH(0|1)
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1
size=$2
switch=$3

start_xvfb "$size"
printf '[Velmar]\nStartMusic=0\nSetRes800=%s\n' "$switch" >"$XDG_CONFIG_HOME/Velmar.ini"
"$program" &
app_pid=$!

wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
sleep 1
current=$(xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
# The switch is made where the server can make it; a 640 x 480 screen refuses it.
running=$size
[[ "$switch" == 1 && "$size" != 640x480 ]] && running=800x600
[[ "$current" == "$running" ]] || fail "screen is $current while the game runs, not $running"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$X,$Y" == "0,0" ]] || fail "window at $X,$Y, not at the top-left corner"
import -window root "$work/started.png"
# Left of the toolbar's first button: the toolbar's face, or the board where it is hidden.
grey=$(convert "$work/started.png" -crop 1x1+2+40 -colorspace gray -format "%[fx:int(255*u)]" info:)
if [[ "$running" == 640x480 ]]; then
    [[ "${WIDTH}x$HEIGHT" == "640x480" ]] || fail "window is ${WIDTH}x$HEIGHT, not 640x480"
    ((grey < 128)) || fail "the toolbar is shown on a 640-pixel screen"
    panel=0
else
    # The side panel is on by default and widens the window by 92 pixels.
    [[ "${WIDTH}x$HEIGHT" == "802x570" ]] || fail "window is ${WIDTH}x$HEIGHT, not 802x570"
    ((grey > 200)) || fail "no toolbar"
    yellow=$(convert "$work/started.png" -crop 92x468+706+55 +repage txt:- | grep -c '#FFFF00' || true)
    ((yellow > 100)) || fail "no HALL OF FAME on the side panel ($yellow yellow pixels)"
    panel=1
fi

quit_with_ctrl_c "$wid"

after=$(xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
[[ "$after" == "$size" ]] || fail "screen is $after after the close, not $size"
ini="$XDG_CONFIG_HOME/Velmar.ini"
grep -qx "ShowHallOfFame=$panel" "$ini" || fail "ShowHallOfFame not written as $panel"
grep -qx "SetRes800=$switch" "$ini" || fail "SetRes800 not written back"
[[ $(grep -c '^Rank' "$ini") == 50 ]] || fail "the hall of fame was not written"
echo "1 passed, 0 failed"
