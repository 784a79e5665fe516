# Shared by the end-to-end scripts: a private Xvfb on a display number it picks itself, a scratch
# folder, and clean-up of both (and of the program under test) however the script ends.
# Source it, then call start_xvfb WIDTHxHEIGHT.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
    # E2E_KEEP=folder keeps the screenshots for a look.
    if [[ -n "${E2E_KEEP:-}" ]]; then mkdir -p "$E2E_KEEP" && cp "$work"/*.png "$E2E_KEEP"/ 2>/dev/null || true; fi
    if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.05
    done
    [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    # The program's settings and Qt's run-time folder stay inside the scratch folder.
    export XDG_CONFIG_HOME="$work/config"
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    # The full edition needs a sound device; the dummy one needs no sound card.
    export SDL_AUDIODRIVER=dummy
}

# The colour of pixel (x, y) of a picture, as ImageMagick writes it (e.g. "#000000").
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}' | head -n1
}

# How many pixels differ between the same w x h area at (x, y) of two pictures.
area_difference() {
    local area="$3x$4+$5+$6"
    convert "$1" -crop "$area" +repage "$work/area-a.png"
    convert "$2" -crop "$area" +repage "$work/area-b.png"
    compare -metric AE "$work/area-a.png" "$work/area-b.png" null: 2>&1 || true
}

# The top of the 704-pixel-wide board surface in a screenshot of the main window at (0, 0): the
# first row where the black window shows right of it. Empty when none is found.
board_top() {
    local y
    for y in $(seq 0 200); do
        if [[ $(pixel "$1" 707 "$y") == "#000000" ]]; then echo "$y"; return; fi
    done
}

# The main window's id, once it is on screen (empty when it does not come within 10 s).
main_window() {
    timeout 10 xdotool search --sync --onlyvisible --name '^Velmar 3\.01 $' | head -n1 || true
}

# File > Exit by its shortcut Ctrl+C in window $1: the program must end, with status 0.
quit_with_ctrl_c() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers ctrl+c
    wait_program_end "Ctrl+C"
}

# The program must end within 5 s of what $1 names, with status 0.
wait_program_end() {
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$1 did not end the program"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    ((status == 0)) || fail "exit status $status after $1"
}
