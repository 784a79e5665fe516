#!/usr/bin/env bash
# The layout editor on the Traditional layout: tiles removed and placed on three levels, the layout
# saved under a new name with Save as, the editor left, the file loaded through Layout > External
# layout, and a pair played on it.
# usage: layout_editor.sh PATH-TO-PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb 1024x768
# A change of layout deals at once.
printf '[Velmar]\nStartMusic=0\nPlayMusic=0\nHighlight=0\nCoolMouse=0\nShowHallOfFame=0\nNeverWarn=1\n' \
    >"$XDG_CONFIG_HOME/Velmar.ini"
start_on_board "$program"
cp "$work/now.ppm" "$work/traditional.ppm"

# A screen point inside the part of the board that edits, or shows, cell (column $1, row $2,
# level $3) when that level is the top one shown: clear of the neighbours' parts.
cell_point() {
    local i0=$(((20 * ($1 - 1) + 6 * ($3 - 1) - 26) / 3)) j0=$(((25 * ($2 - 1) - 6 * ($3 - 1) - 40) / 3))
    ((i0 < 0)) && i0=0
    ((j0 < 0)) && j0=0
    echo $((3 * (i0 + 11) + 1 + 36)) $((top + 3 * (j0 + 5) + 1 + 25))
}
# Clicks button $1 at cell ($2, $3, $4) and waits until the board shows the change.
edit() {
    shot edit-before
    # shellcheck disable=SC2046
    xdotool mousemove $(cell_point "$2" "$3" "$4") click "$1"
    board_changes "$work/edit-before.ppm" 300 || fail "button $1 at ($2, $3, $4) changed nothing"
}
# The editor bar's level button $1 (25 pixels wide from x = 56, below the menu bar).
level() {
    shot level-before
    xdotool mousemove $((56 + 24 * ($1 - 1) + 12)) 36 click 1
    # Level 5 down again shows the levels above; a lower one hides them.
    board_changes "$work/level-before.ppm" 1 || fail "level $1 showed no other levels"
}
# Types the file name $1 into the open dialog and accepts it.
answer_dialog() {
    local dialog="" w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [[ "$w" != "$wid" && -n "$(xdotool getwindowname "$w")" ]] && dialog=$w
        done
        [[ -n "$dialog" ]] && break
        sleep 0.05
    done
    [[ -n "$dialog" ]] || { shot nodialog; keep nodialog; fail "no open dialog"; }
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$1"
    xdotool key --clearmodifiers Return
    for _ in $(seq 100); do
        xdotool getwindowname "$dialog" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$dialog" || return 0
        sleep 0.05
    done
    fail "the open dialog stays"
}

# Opens the Layout menu from the keyboard, on its first item, and then strikes keys $@.
layout_menu() {
    shot menu-closed
    xdotool windowfocus --sync "$wid"
    xdotool key --clearmodifiers alt+l
    for _ in $(seq 50); do
        shot menu
        (($(differing "$work/menu-closed.ppm" "$work/menu.ppm" 150x60 345 25) > 100)) && break
        sleep 0.05
    done
    xdotool key "$@"
}

# Waits for a new deal after picture $1: the board's left part, which the Layout menu does not
# cover, changes.
dealt() {
    for _ in $(seq 100); do
        shot now
        (($(differing "$1" "$work/now.ppm" 330x468 0 "$top") > 1000)) && return 0
        sleep 0.05
    done
    return 1
}

# Layout > Edit layout, the second item.
layout_menu Down Return
dealt "$work/traditional.ppm" || fail "the editor dealt no board"
# Its bar replaces the toolbar: the menu bar holds only "Exit".
shot editor
keep editor
(($(differing "$work/traditional.ppm" "$work/editor.ppm" 700x30 0 20) > 1000)) || fail "no editor bar"

# Level 5 is down: the top tile and the lone one at the left go, a tile is placed on level 5.
edit 3 16 10 5
edit 3 3 10 1
edit 1 16 4 5
# On level 3 a tile placed at the bottom and removed again, on level 1 one at the top right.
level 3
edit 1 16 16 3
edit 3 16 16 3
level 1
edit 1 31 3 1
level 5
shot edited
keep edited

# Named, then Exit > Save as...
xdotool mousemove 500 36 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "Lantern"
xdotool mousemove 20 8 click 1
# Its second item, once the menu is open below it.
for _ in $(seq 50); do
    shot menu
    (($(differing "$work/edited.ppm" "$work/menu.ppm" 100x20 10 41) > 100)) && break
    sleep 0.05
done
xdotool mousemove 60 51 click 1
file="$work/lantern.lay"
answer_dialog "$file"
for _ in $(seq 100); do
    [[ -s "$file" ]] && break
    sleep 0.05
done
[[ -s "$file" ]] || fail "no layout file written"
# The editor is gone: the game's toolbar is back.
for _ in $(seq 50); do
    shot left
    (($(differing "$work/traditional.ppm" "$work/left.ppm" 700x30 0 20) < 100)) && break
    sleep 0.1
done
(($(differing "$work/traditional.ppm" "$work/left.ppm" 700x30 0 20) < 100)) || fail "the editor bar stays"

# The file: signature, name, and the grid with the edits.
mapfile -t lines < <(tr -d '\r' <"$file")
[[ "${lines[0]}" == "Velmar 3.0" ]] || fail "signature ${lines[0]}"
[[ "${lines[1]}" == "Lantern" ]] || fail "name ${lines[1]}"
grid=${lines[2]}
((${#grid} == 3400)) || fail "grid of ${#grid} cells"
ones=${grid//0/}
((${#ones} == 144)) || fail "${#ones} tiles in the file"
cell() { echo "${grid:$((($3 - 1) * 680 + ($2 - 1) * 34 + $1 - 1)):1}"; }
for c in "16 10 5 0" "3 10 1 0" "16 4 5 1" "16 16 3 0" "31 3 1 1" "15 9 4 1"; do
    read -r x y z want <<<"$c"
    [[ "$(cell "$x" "$y" "$z")" == "$want" ]] || fail "cell ($x, $y, $z) is not $want in the file"
done

# Layout > Traditional (the fifth item) deals it at once; then Layout > External layout (the
# first item) reads the remembered file again and deals it.
shot before
layout_menu Down Down Down Return
dealt "$work/before.ppm" || fail "Traditional dealt nothing"
shot before
layout_menu Return
dealt "$work/before.ppm" || fail "no new deal on the loaded layout"
shot loaded
keep loaded
# Its tiles: one at the top right where Traditional has none, none at Traditional's lone tile on
# the left. A tile's face is light near its lower left corner; the theme's night sky is not.
face_shown() {
    local x=$((20 * $1 + 6 * $3 - 10 + 4)) y=$((top + 25 * $2 - 6 * $3 - 34 + 46)) c
    c=$(pixel "$4" "$x" "$y")
    ((0x${c:1:2} > 0xC0 && 0x${c:3:2} > 0xC0 && 0x${c:5:2} > 0xA0))
}
face_shown 3 10 1 "$work/traditional.ppm" || fail "Traditional's lone tile not found"
face_shown 31 3 1 "$work/traditional.ppm" && fail "Traditional shows a tile at the top right"
face_shown 31 3 1 "$work/loaded.ppm" || fail "no tile at (31, 3, 1)"
face_shown 3 10 1 "$work/loaded.ppm" && fail "a tile at (3, 10, 1)"

# A pair played on it.
cp "$work/loaded.ppm" "$work/before.ppm"
remove_hinted_pair || fail "no pair removed on the loaded layout"
quit_with_ctrl_c "$wid"
grep -qx "LastLoadedLayout=$file" "$XDG_CONFIG_HOME/Velmar.ini" || fail "the layout file is not remembered"
grep -qx "BoardNumber=6" "$XDG_CONFIG_HOME/Velmar.ini" || fail "the external layout is not in use"
echo "1 passed, 0 failed"
