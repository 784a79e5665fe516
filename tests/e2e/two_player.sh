#!/usr/bin/env bash
# A two-player game from the keyboard: F2 deals it and puts both hands on the board, player 1's keys
# (letters) and player 2's keys (keypad digits with Num Lock on) each move their own hand.
# usage: two_player.sh PATH-TO-PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
# Player 2's keys are the keypad's digits, which it gives only while Num Lock is on; the server
# keeps the state for the program (-noreset).
if ! xset q | grep -q 'Num Lock: *on'; then xdotool key Num_Lock; fi
xset q | grep -q 'Num Lock: *on' || fail "Num Lock stays off"

cat >"$XDG_CONFIG_HOME/Velmar.ini" <<'EOF'
[Velmar]
PlayMusic=0
StartMusic=0
StartDirectly=1
KeyboardLayout=0
ShowHallOfFame=0
CoolMouse=0
EOF

"$program" &
app_pid=$!
wid=$(main_window)
[[ -n "$wid" ]] || fail "no main window"
xdotool windowfocus --sync "$wid"
sleep 0.5

# The board surface: 704 x 468, its top where the black window shows right of it.
import -window root "$work/solitaire.png"
top=$(board_top "$work/solitaire.png")
[[ -n "$top" ]] || fail "board surface not found"
board="704x468+0+$top"

# Pixels of the board in one exact colour.
count_colour() {
    convert "$1" -crop "$board" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The box of the board's pixels that differ between two pictures, as "left top right bottom".
changed_box() {
    convert "$1" "$2" -crop "$board" +repage -compose difference -composite -threshold 0 \
        -format "%@" info: 2>/dev/null | sed -E 's/([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\3 \4 \1 \2/' |
        awk '{ print $1, $2, $1 + $3, $2 + $4 }'
}
shot() {
    sleep 0.4
    import -window root "$work/$1.png"
}

# The hands' own colours: player 1's green, player 2's cyan.
p1_colour="#14961E"
p2_colour="#0096B0"
p1_before=$(count_colour "$work/solitaire.png" "$p1_colour")
p2_before=$(count_colour "$work/solitaire.png" "$p2_colour")

xdotool key --clearmodifiers F2
shot dealt
p1=$(count_colour "$work/dealt.png" "$p1_colour")
p2=$(count_colour "$work/dealt.png" "$p2_colour")
((p1 >= p1_before + 20)) || fail "player 1's hand not on the board ($p1_before -> $p1 pixels)"
((p2 >= p2_before + 20)) || fail "player 2's hand not on the board ($p2_before -> $p2 pixels)"

# Player 1 up (W): only the area about player 1's cursor (10, 10) changes.
xdotool key --clearmodifiers w
shot p1-up
read -r l1 t1 r1 b1 < <(changed_box "$work/dealt.png" "$work/p1-up.png")
((r1 - l1 > 20 && r1 - l1 < 120)) || fail "player 1's move changed x $l1..$r1"

# Player 2 down (keypad 2, raw keycode 88 so that it is the keypad's key): the area about (12, 12).
xdotool key --clearmodifiers 88
shot p2-down
read -r l2 t2 r2 b2 < <(changed_box "$work/p1-up.png" "$work/p2-down.png")
((r2 - l2 > 20 && r2 - l2 < 120)) || fail "player 2's move changed x $l2..$r2"
# Two cells apart in both directions, then one up and one down: player 2's area lies lower and
# further right.
((t2 > t1 + 40 && l2 > l1 + 20)) || fail "the moves changed ($l1,$t1)-($r1,$b1) and ($l2,$t2)-($r2,$b2)"

# Keypad 6 and D: both step right; both hands still shown.
xdotool key --clearmodifiers 85 d
shot both
p1=$(count_colour "$work/both.png" "$p1_colour")
p2=$(count_colour "$work/both.png" "$p2_colour")
((p1 >= p1_before + 20 && p2 >= p2_before + 20)) || fail "a hand went missing ($p1, $p2 pixels)"

# The main block's digits are not player 2's keys: 6 above the letters moves nothing.
xdotool key --clearmodifiers 6
shot main-six
read -r l3 t3 r3 b3 < <(changed_box "$work/both.png" "$work/main-six.png")
((r3 - l3 == 0)) || fail "the main block's 6 moved something at x $l3..$r3"

quit_with_ctrl_c "$wid"
echo "1 passed, 0 failed"
