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

# Working pictures are uncompressed, for speed; the ones worth a look are PNGs.
shot() { import -window root "$work/$1.ppm"; }
keep() { convert "$work/$1.ppm" "$work/$1.png"; }
# Pixels of the 704 x 468 area at (x, y) = ($4, $5) that differ between pictures $1 and $2.
differing() {
    convert "$1" "$2" -crop "${3:-704x468}+${4:-0}+${5:-$top}" +repage -compose difference -composite \
        -colorspace gray -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Sets $top once the main window shows its board surface: false after some 5 s.
find_board_top() {
    for _ in $(seq 50); do
        shot now
        top=$(board_top "$work/now.ppm")
        [[ -n "$top" ]] && return 0
        sleep 0.1
    done
    return 1
}
# Starts program $1 and waits for its main window ($wid, focused) and board surface ($top); the
# board's first picture is $work/now.ppm.
start_on_board() {
    "$1" &
    app_pid=$!
    wid=$(main_window)
    [[ -n "$wid" ]] || fail "no main window"
    xdotool windowfocus --sync "$wid"
    find_board_top || fail "board surface not found"
}
# The helpers below read the board surface's top from $top.
# Waits until the board differs from picture $1 in at least $2 pixels; false after $3 tries
# (60 by default, some 6 s).
board_changes() {
    for _ in $(seq "${3:-60}"); do
        shot now
        (($(differing "$1" "$work/now.ppm") >= $2)) && return 0
        sleep 0.05
    done
    return 1
}
# Waits until the tiles-left count of the status bar differs from picture $1's; false after some 6 s.
count_changes() {
    for _ in $(seq 60); do
        shot now
        (($(differing "$1" "$work/now.ppm" 40x16 75 $((top + 495))) > 0)) && return 0
        sleep 0.05
    done
    return 1
}

# The points to click for the pair that a hint marked: the tiles whose pictures changed on the
# 704 x 468 board surface at row $3 between screenshots $1 and $2, as "x y" lines in screen
# coordinates; nothing when no tile changed. Two touching tiles make one area, clicked in the two
# opposite corners that changed.
hint_points() {
    local mask="$work/hint-mask.png" boxes x y w h
    convert "$1" "$2" -crop "704x468+0+$3" +repage -compose difference -composite -colorspace gray \
        -threshold 0 "$mask"
    # The two largest areas, largest first, as "w h x y".
    boxes=$(convert "$mask" -define connected-components:verbose=true \
        -define connected-components:area-threshold=400 -connected-components 8 null: 2>/dev/null |
        awk '/ (srgb\(255,255,255\)|gray\(255\)|white)$/ { split($2, g, /[x+]/); print $4, g[1], g[2], g[3], g[4] }' |
        sort -rn | head -n2 | cut -d' ' -f2-)
    if [[ $(wc -l <<<"$boxes") == 2 ]]; then
        while read -r w h x y; do echo $((x + w / 2)) $((y + h / 2 + $3)); done <<<"$boxes"
    elif [[ -n "$boxes" ]]; then
        read -r w h x y <<<"$boxes"
        if [[ $(pixel "$mask" $((x + 10)) $((y + 10))) == "#FFFFFF" ]]; then
            echo $((x + 23)) $((y + 28 + $3))
            echo $((x + w - 23)) $((y + h - 28 + $3))
        else
            echo $((x + w - 23)) $((y + 28 + $3))
            echo $((x + 23)) $((y + h - 28 + $3))
        fi
    fi
}

# Asks for a hint (Ctrl+H) and removes the pair it marks with two clicks. $work/before.ppm is the
# board before and becomes the board after. False when no hint shows, that is when no pair is left,
# or when the clicks removed nothing (the selection is then cleared with the right button).
remove_hinted_pair() {
    xdotool key --clearmodifiers ctrl+h
    # A hint shows at once; none within a second or two means there is none.
    board_changes "$work/before.ppm" 1000 15 || return 1
    cp "$work/now.ppm" "$work/hinted.ppm"
    local points p
    mapfile -t points < <(hint_points "$work/before.ppm" "$work/hinted.ppm" "$top")
    ((${#points[@]} == 2)) || fail "the hint marked no pair"
    for p in "${points[@]}"; do
        # shellcheck disable=SC2086
        xdotool mousemove $p click 1
    done
    if ! count_changes "$work/hinted.ppm"; then
        echo "the hinted pair at ${points[*]} was not removed" >&2
        xdotool click 3
        board_changes "$work/hinted.ppm" 1000 || true
        cp "$work/now.ppm" "$work/before.ppm"
        return 1
    fi
    cp "$work/now.ppm" "$work/before.ppm"
}
