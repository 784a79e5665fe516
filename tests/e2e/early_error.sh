#!/usr/bin/env bash
# An error early in start-up, before the settings are read (an unreadable "hof.bmp" beside the
# program): the error is shown, the window still opens, and the close neither fails nor writes
# settings it never read.
# usage: early_error.sh PATH-TO-Velmar
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
# A copy of the program with its files, and a side-panel picture that is no picture.
folder="$work/program"
mkdir -p "$folder"
from=$(dirname "$(readlink -f "$program")")
cp "$program" "$folder/"
for f in "$from"/*.bmp "$from"/*.png "$from"/*.hotspot "$from"/*.mid "$from"/*.wav "$from"/*.rtf; do
    cp "$f" "$folder/"
done
echo "not a picture" >"$folder/hof.bmp"
(cd "$folder" && exec "./$(basename "$program")") &
app_pid=$!

box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01$' | head -n1) || fail "no error box"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window after the error"
sleep 0.5
quit_with_ctrl_c "$wid"
[[ ! -e "$XDG_CONFIG_HOME/Velmar.ini" ]] || fail "settings were written that were never read"
echo "1 passed, 0 failed"
