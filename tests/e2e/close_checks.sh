# Shared by the scripts that close the game from outside (signals, the session's log-out): a run
# with an option changed and the display switched to 800 x 600, and what its close must leave.
# Source it after xvfb.sh.

screen_size() { xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
our_modes() { xrandr --verbose | grep -c 'Velmar-' || true; }

# Waits up to $2 seconds for the program to end (fails with $1); its exit status in $status.
wait_for_end() {
    for _ in $(seq $(($2 * 20))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$1"
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
}

# Starts the program ($1) on a 1024 x 768 screen with "Switch to 800x600 at startup" on, hides the
# side panel with Ctrl+F (ShowHallOfFame becomes 0) and, with $2 = modal, opens the about window,
# with $2 = menu the Background menu.
start_switched_and_changed() {
    start_xvfb 1024x768
    ini="$XDG_CONFIG_HOME/Velmar.ini"
    printf '[Velmar]\nStartMusic=0\nSetRes800=1\n' >"$ini"
    # A script's background job starts with SIGINT ignored; a program started from a desktop does not.
    env --default-signal "$1" &
    app_pid=$!
    wid=$(main_window)
    [[ -n "$wid" ]] || fail "no main window"
    sleep 1
    [[ $(screen_size) == 800x600 ]] || fail "the screen is $(screen_size) while the game runs, not 800x600"
    (($(our_modes) > 0)) || fail "no mode of ours while the game runs"
    xdotool windowfocus --sync "$wid"
    xdotool key --clearmodifiers ctrl+f
    sleep 0.3
    if [[ "${2:-}" == modal ]]; then
        xdotool key --clearmodifiers ctrl+a
        timeout 10 xdotool search --sync --onlyvisible --name '^About Velmar$' >/dev/null || fail "no about window"
    elif [[ "${2:-}" == menu ]]; then
        xdotool key --clearmodifiers alt+b
        sleep 0.5
    fi
}

# What the close wrote: the changed option, the switch, the five hall-of-fame sections.
check_written() {
    grep -qx 'ShowHallOfFame=0' "$ini" || fail "the changed option was not written"
    grep -qx 'SetRes800=1' "$ini" || fail "SetRes800 not written back"
    for s in Traditional Dragon BigHole Theater Beatle; do
        grep -qx "\[$s\]" "$ini" || fail "no hall-of-fame section $s"
    done
    [[ $(grep -c '^Rank' "$ini") == 50 ]] || fail "the hall of fame was not written"
}

# The display as it was before the game: its size, no mode of ours.
check_display_given_back() {
    [[ $(screen_size) == 1024x768 ]] || fail "the screen is $(screen_size) after the close, not 1024x768"
    (($(our_modes) == 0)) || fail "a mode of ours is left after the close"
}
