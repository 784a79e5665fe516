#!/usr/bin/env bash
# The settings file on a full disk: the close says it cannot write, the old file stays whole and no
# temporary file is left; Discard closes without saving, Retry after room was made saves. Needs a
# tiny tmpfs; where mounting is not permitted the script reports itself skipped (status 77).
# usage: full_disk.sh PATH-TO-PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=$1

disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=16k,mode=700 tmpfs "$disk" 2>/dev/null; then
    echo "skipped: no tmpfs can be mounted here"
    exit 77
fi
trap 'umount "$disk" 2>/dev/null || true; cleanup' EXIT
# A test run's time-out must not leave the disk mounted.
trap 'exit 143' TERM INT

start_xvfb 1024x768
export XDG_CONFIG_HOME="$disk"
ini="$disk/Velmar.ini"
{
    printf '[Velmar]\nStartMusic=0\nCurrentPlayer1=Keeper\nShowHallOfFame=0\n[Traditional]\n'
    for r in $(seq 10); do printf 'Rank%d=Keeper    %4d    0\n' "$r" $((100 + r)); done
} >"$ini"
cp "$ini" "$work/before.ini"
# Fill what is left of the disk.
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
[[ $(df --output=avail -k "$disk" | tail -n1 | tr -d ' ') == 0 ]] || fail "the disk did not fill up"

# Opens the program, asks it to close and waits for the box that says the file was not saved.
close_to_box() {
    "$program" &
    app_pid=$!
    local wid
    wid=$(main_window)
    [[ -n "$wid" ]] || fail "no main window"
    sleep 0.5
    xdotool windowfocus --sync "$wid"
    xdotool key --clearmodifiers ctrl+c
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01$' | head -n1) ||
        fail "no box after the failed write"
    sleep 0.3
    import -window root "$work/full-disk-box.png"
    cmp -s "$ini" "$work/before.ini" || fail "the settings file changed on a full disk"
    local files
    files=$(LC_ALL=C ls -A "$disk" | tr '\n' ' ')
    [[ "$files" == "Velmar.ini filler " ]] || fail "files left on the disk: $files"
}

# Discard: the program ends and the file is as it was.
close_to_box
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Tab space
wait_program_end Discard
cmp -s "$ini" "$work/before.ini" || fail "Discard changed the settings file"

# Retry once there is room again: the whole file is written, the hall of fame kept.
close_to_box
rm "$disk/filler"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
wait_program_end Retry
[[ $(sed -n '/^\[Velmar\]/,/^\[/p' "$ini" | grep -c '=') == 22 ]] || fail "the section does not hold 22 keys"
grep -qx 'CurrentPlayer1=Keeper' "$ini" || fail "the player's name was not kept"
grep -qx 'Rank10=Keeper     110    0' "$ini" || fail "the hall of fame was not kept"
[[ $(ls -A "$disk") == Velmar.ini ]] || fail "files left on the disk: $(ls -A "$disk")"
echo "1 passed, 0 failed"
