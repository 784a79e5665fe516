#!/usr/bin/env bash
# A remembered theme that is gone: start-up shows the error in a box, the window still opens
# (without a first deal) and Ctrl+C closes it cleanly, writing the settings.
# usage: missing_theme.sh PATH-TO-Velmar
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
ini="$XDG_CONFIG_HOME/Velmar.ini"
printf '[Velmar]\nStartMusic=0\nLastLoadedTheme=%s\n' "$work/gone.bmp" >"$ini"
"$program" &
app_pid=$!

# The error box comes first, titled with the application title.
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01$' | head -n1) || fail "no error box"
import -window root "$work/error.png"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window after the error"
sleep 0.5
# No splash window is left on screen.
xdotool search --onlyvisible --name '^Welcome to Velmar' >/dev/null && fail "the splash window stayed"
quit_with_ctrl_c "$wid"
grep -qx "LastLoadedTheme=$work/gone.bmp" "$ini" || fail "the theme's name was not written back"
grep -qx "UseTheme=1" "$ini" || fail "UseTheme not written back"
echo "1 passed, 0 failed"
