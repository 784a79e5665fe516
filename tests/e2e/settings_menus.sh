#!/usr/bin/env bash
# Options survive a run: a settings file written here, options changed through the menus and
# shortcuts with the keyboard, Ctrl+C, and the file the close wrote compared key by key.
# usage: settings_menus.sh PATH-TO-Velmar
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
ini="$XDG_CONFIG_HOME/Velmar.ini"
cat >"$ini" <<'INI'
[Velmar]
StartMusic=0
CurrentPlayer1=Bartholomew
KeyboardLayout=1
BoardNumber=2
Highlight=0x2
ShowMoves=7
INI
"$program" &
app_pid=$!

wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
sleep 1
xdotool windowfocus --sync "$wid"
# Ctrl+F hides the side panel.
xdotool key --clearmodifiers ctrl+f
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 710 ]] || fail "the window is $WIDTH wide after the side panel went, not 710"
# Background > Kanji (classic): past "Load from disk" and "None"; it also ends the theme.
xdotool key --clearmodifiers alt+b
sleep 0.3
xdotool key Down Down Return
sleep 0.3
# The next menu, Tileset > Mahjongg (darker).
xdotool key --clearmodifiers alt+b
sleep 0.3
xdotool key Right Down Down Return
sleep 0.3
quit_with_ctrl_c "$wid"

expected="Highlight=2
ShowMoves=1
PlayMusic=*
PlaySounds=1
NeverWarn=0
CurrentPlayer1=Bartholomew
Background=0
BoardNumber=1
SetRes800=0
StartDirectly=1
Tileset=2
LastLoadedTileset=
LastLoadedLayout=
LastLoadedBackground=
LastLoadedTheme=$(dirname "$(readlink -f "$program")")/oriental.bmp
KeyboardLayout=1
StartMusic=0
ShowHallOfFame=0
CoolMouse=1
UseTheme=0
ShowTime=1
EnableHall=1"
section=$(sed -n '/^\[Velmar\]/,/^\[/p' "$ini" | grep '=')
while IFS= read -r line; do
    key=${line%%=*}
    got=$(grep "^$key=" <<<"$section" || true)
    # shellcheck disable=SC2053
    [[ "$got" == $line ]] || fail "$key: written '$got', expected '$line'"
done <<<"$expected"
[[ $(wc -l <<<"$section") == 22 ]] || fail "the section holds $(wc -l <<<"$section") keys, not 22"
for s in Traditional Dragon BigHole Theater Beatle; do
    grep -qx "\[$s\]" "$ini" || fail "no hall-of-fame section $s"
done
echo "1 passed, 0 failed"
