#!/usr/bin/env bash
# Drives the real program as a person would: on a desktop of its own
# (tests/desktop/desktop.sh: an Xvfb display with the Openbox window manager,
# which frames the windows and keeps a 40 px taskbar's strip free), with real
# key presses and mouse clicks (xdotool), reading what the "Copy" buttons put
# on the real clipboard (xclip). Every scenario ends the program as a user
# does, by closing its windows one by one, and fails unless it then exits by
# itself with status 0 and without a sanitizer report in its output (which
# is printed on a failure).
#
#   e2e.sh PROGRAM convert        type, tab, copy and paste in the main window
#   e2e.sh PROGRAM random         thousands of random key presses, then convert
#   e2e.sh PROGRAM table          open number tables from the menu and use one
#   e2e.sh PROGRAM scaling DPI    both windows at DPI / 96 scaling are their
#                                 sizes at 100 % in the same style, scaled
#   e2e.sh PROGRAM desktop WIDTHxHEIGHT DPI
#                                 both windows open with their whole frames
#                                 inside the work area of that screen at DPI
#
# The desktop tells the program its scaling through the X resource Xft.dpi,
# 96 at 100 %, unless the scenario says otherwise. Every process the script
# starts is ended on the way out.
set -Eeuo pipefail

program=$1
scenario=$2
# The scenario and its arguments, for the messages.
run="${*:2}"

case "$scenario" in
# Measured at 100 % first, then at DPI, on a screen large enough for both.
scaling) scaled_dpi=${3:?scaling needs the desktop dpi}; dpi=96; screen=2560x1600 ;;
desktop) screen=${3:?desktop needs the screen size, WIDTHxHEIGHT}; dpi=${4:?desktop needs the desktop dpi} ;;
*) dpi=96; screen=1280x1024 ;;
esac

if [ -z "${PELLIMORE_E2E_DESKTOP:-}" ]; then
    export PELLIMORE_E2E_DESKTOP=1
    exec "$(dirname "$0")/../desktop/desktop.sh" "$screen" "$dpi" "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
# A command that fails unchecked, here or in a function, ends the script:
# say where.
trap 'echo "FAIL ($run): line $LINENO: a command failed" >&2' ERR

app=""    # the running program
output="" # its standard output and error

fail() {
    echo "FAIL ($run): $*" >&2
    if [ -s "$output" ]; then
        echo "--- the program's output:" >&2
        cat "$output" >&2
        echo "---" >&2
    fi
    exit 1
}

# Waits for a visible window whose title is exactly the given text.
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# Makes a window the active one, through the window manager, which also
# raises it above the others.
focus() {
    timeout 10 xdotool windowactivate --sync "$1" || fail "window $1 could not be activated"
    sleep 0.3
}

press() { xdotool key --clearmodifiers --delay 40 "$@"; sleep 0.2; }
type_text() { xdotool type --clearmodifiers --delay "${2:-30}" -- "$1"; sleep 0.2; }
clipboard() { timeout 10 xclip -selection clipboard -o 2>/dev/null || true; }

expect_clipboard() {
    local got
    got=$(clipboard)
    [ "$got" = "$1" ] || fail "$2: clipboard holds '$got', expected '$1'"
    echo "ok: $2"
}

alive() { kill -0 "$app" 2>/dev/null || fail "the program is gone: $1"; }

# Starts the program, its output to a file of its own, and waits for its
# main window.
runs=0
start_program() {
    runs=$((runs + 1))
    output="$work/program-$runs.out"
    "$program" >"$output" 2>&1 &
    app=$!
    pids+=("$app")
    main_window=$(find_window "Pellimore Converter") || true
    [ -n "$main_window" ] || fail "the main window did not appear"
    focus "$main_window"
}

# The sanitizers' reports: AddressSanitizer's and LeakSanitizer's errors,
# every sanitizer's summary and warnings, UndefinedBehaviorSanitizer's
# runtime errors.
sanitizer_report='(ERROR|WARNING|SUMMARY): [A-Za-z]*Sanitizer|runtime error:'

# Closes the program's windows as a user does, each made active first: every
# open number table, then the main window, with Alt+F4 through the window
# manager. Closing the last window ends the program's event loop; the program
# then has to exit by itself, within 60 s (a sanitized exit, with its leak
# check, can be slow), with status 0 and no sanitizer report.
close_and_expect_exit() {
    local table status=0 i
    while table=$(xdotool search --onlyvisible --name '^Table$' 2>/dev/null | head -n 1) && [ -n "$table" ]; do
        close_window "$table" "a number table"
    done
    close_window "$main_window" "the main window"
    for ((i = 0; i < 300; i++)); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$app" 2>/dev/null && fail "the program still runs 60 s after its last window closed"
    wait "$app" || status=$?
    forget "$app"
    ((status == 0)) || fail "the program exited with status $status"
    if grep -Eq "$sanitizer_report" "$output"; then
        fail "a sanitizer reported an error"
    fi
    echo "ok: the windows closed, the program exited by itself with status 0"
}

close_window() {
    local i
    alive "before closing $2"
    focus "$1"
    press alt+F4
    for ((i = 0; i < 100; i++)); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.2
    done
    fail "$2 is still open after Alt+F4"
}

# Drops an ended process from the ones the clean-up ends.
forget() {
    local pid kept=()
    for pid in "${pids[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    pids=("${kept[@]}")
}

# The client rectangle of a window, its contents without the window
# manager's frame, in the screen's pixels: "X Y WIDTH HEIGHT". (xdotool's
# window geometry counts the frame's offset twice under a window manager.)
client() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# The frame the window manager has put around a window, once it has:
# "LEFT RIGHT TOP BOTTOM".
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.*= *//p' | tr -d ','
}

# The screen less its taskbars and panels: "X Y WIDTH HEIGHT".
work_area() {
    xprop -root _NET_WORKAREA | sed -n 's/^.*= *//p' | tr -d ',' | cut -d ' ' -f 1-4
}

# Waits until the window manager has framed a window and the window has
# stayed in place and size for a second, as it may still be moved or
# resized right after it has been framed.
wait_settled() {
    local last="" now extents steady=0 i
    for ((i = 0; i < 60; i++)); do
        extents=$(frame_extents "$1" 2>/dev/null) || true
        now="$(client "$1" 2>/dev/null) / $extents" || true
        if [ "$now" = "$last" ] && [ -n "$extents" ]; then
            steady=$((steady + 1))
            ((steady < 4)) || return 0
        else
            steady=0
        fi
        last=$now
        sleep 0.25
    done
    fail "window $1 was not framed, or did not settle, within 15 s: $last"
}

# A window is its size at 100 % times the desktop's scaling, to 2 px.
expect_scaled() {
    local window=$1 name=$2 width=$3 height=$4 x y w h
    wait_settled "$window"
    read -r x y w h < <(client "$window")
    local want_w=$((width * dpi / 96)) want_h=$((height * dpi / 96))
    if ((w < want_w - 2 || w > want_w + 2 || h < want_h - 2 || h > want_h + 2)); then
        fail "$name is $w x $h at $dpi dpi, expected $want_w x $want_h ($width x $height at 96 dpi)"
    fi
    echo "ok: $name is $w x $h at $dpi dpi ($width x $height at 96 dpi)"
}

# Prints where a window and its frame lie against the work area, and fails
# (returns 1) where the frame reaches outside it.
frame_inside_work_area() {
    local window=$1 name=$2 x y w h left right top bottom ax ay aw ah
    wait_settled "$window"
    read -r x y w h < <(client "$window")
    read -r left right top bottom < <(frame_extents "$window")
    read -r ax ay aw ah < <(work_area)
    local fl=$((x - left)) ft=$((y - top)) fr=$((x + w + right)) fb=$((y + h + bottom))
    local verdict=inside
    if ((fl < ax || ft < ay || fr > ax + aw || fb > ay + ah)); then
        verdict=OUTSIDE
    fi
    printf '%s: client %d x %d at %d,%d, frame extents %d,%d,%d,%d (left,right,top,bottom); frame against work area: left %d/%d top %d/%d right %d/%d bottom %d/%d: %s\n' \
        "$name" "$w" "$h" "$x" "$y" "$left" "$right" "$top" "$bottom" \
        "$fl" "$ax" "$ft" "$ay" "$fr" $((ax + aw)) "$fb" $((ay + ah)) "$verdict"
    [ "$verdict" = inside ]
}

# "Table" is the first entry of the menu bar, about 25 x 10 px into the
# window at 100 %: a click opens the menu, Down and Return choose its one
# item, "Show table". The main window is made active first, as an open
# table may cover it.
show_table() {
    focus "$main_window"
    xdotool mousemove --window "$main_window" $((25 * dpi / 96)) $((10 * dpi / 96)) click 1
    sleep 0.5
    press Down Return
    sleep 0.5
}

# Opens a number table from the menu and waits for it: its window is then
# "$table".
open_table() {
    show_table
    table=$(find_window "Table") || true
    [ -n "$table" ] || fail "no number table appeared at $dpi dpi"
}

start_program

# The focus chain is txtDec, cmdCopyDec, txtBin, cmdCopyBin, txtHex,
# cmdCopyHex, and back to txtDec; the decimal field has the focus at first.
outside=""
case "$scenario" in
convert)
    type_text "12a3"
    press Tab space
    expect_clipboard "123" "typed 12a3, the letter dropped"
    press Tab Tab space
    expect_clipboard "1111011" "binary of 123"
    press Tab Tab space
    expect_clipboard "7B" "hexadecimal of 123"

    # Into the hexadecimal field, lower case: it converts back.
    press shift+Tab ctrl+a
    type_text "ff"
    press Tab space
    expect_clipboard "FF" "typed ff, made upper case"
    press Tab Tab space
    expect_clipboard "255" "decimal of FF"

    # Paste from the real clipboard into the hexadecimal field.
    printf '0x1f' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    pids+=("$!")
    sleep 0.3
    press Tab Tab Tab ctrl+a ctrl+v
    press Tab space
    expect_clipboard "01F" "pasted 0x1f, the x dropped"
    press Tab Tab space
    expect_clipboard "31" "decimal of the pasted text"
    ;;
random)
    RANDOM=20261216
    alphabet='0123456789abcdefABCDEFxyzXYZ +-.,;:!?#%&*()[]/=_@'\''"<>|~'
    extras=(é € µ ÿ − ß 中)
    # The extra characters get keys of their own first, as on a keyboard
    # layout that has them. Otherwise xdotool binds a spare key for each one
    # it types and frees it again, and after each of these hundreds of
    # keyboard map changes the window manager grabs its keys anew: it falls
    # so far behind that Alt+F4 at the end waits for it for half a minute.
    read -r -a spare < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 { printf "%s ", $2 } END { print "" }')
    ((${#spare[@]} >= ${#extras[@]})) || fail "the keyboard map has no ${#extras[@]} spare keys"
    keysyms=(eacute EuroSign mu ydiaeresis U2212 ssharp U4E2D)
    keys=()
    for ((i = 0; i < ${#extras[@]}; i++)); do
        keys+=(-e "keycode ${spare[i]} = ${keysyms[i]}")
    done
    xmodmap "${keys[@]}"
    for field in dec bin hex; do
        text=""
        for ((i = 0; i < 1000; i++)); do
            if ((RANDOM % 10 == 0)); then
                text+=${extras[RANDOM % ${#extras[@]}]}
            else
                text+=${alphabet:RANDOM % ${#alphabet}:1}
            fi
        done
        type_text "$text" 2
        alive "after typing into the $field field"
        # On to the next field: past this row's "Copy" button.
        press Tab Tab
    done
    # Back in the decimal field (the chain wrapped): it still converts.
    press ctrl+a
    type_text "42"
    press Tab Tab Tab Tab Tab space
    expect_clipboard "2A" "after the random typing, 42 converts"
    alive "at the end"
    ;;
table)
    for count in 1 2; do
        show_table
        tables=$(timeout 20 xdotool search --sync --onlyvisible --name '^Table$' | wc -l)
        [ "$tables" -eq "$count" ] || fail "$tables number tables after choosing Show table $count times"
        echo "ok: Show table chosen $count times, $count tables open"
    done
    table=$(find_window "Table")
    focus "$table"
    # The check box "Search dynamically" has the focus; next comes the
    # decimal go-to field, which goes to the number as it is typed.
    press Tab
    type_text "2a5"
    alive "after typing into the go-to field"
    press Tab
    type_text "1x01"
    alive "after typing into the binary go-to field"

    # Go-to by button: Return in the hexadecimal field goes to its number,
    # not to the emptied decimal field's 0. The spin boxes, read back
    # through the clipboard, show the range.
    press shift+Tab shift+Tab space
    press Tab Tab Tab Tab Tab
    type_text "ff"
    press Return
    press Tab Tab ctrl+a ctrl+c
    expect_clipboard "255" "ff and Return by button: Show from"
    press Tab ctrl+a ctrl+c
    expect_clipboard "255" "ff and Return by button: Show to"

    # Return in a spin box keeps the typed bound and clicks no button. It
    # leaves the text selected (Ctrl+C copies it without Ctrl+A) and starts
    # a fresh undo history, so Ctrl+Z brings no old bound back; the next
    # number typed replaces the text.
    press shift+Tab ctrl+a
    type_text "40"
    press Return ctrl+z ctrl+c
    expect_clipboard "40" "40, Return and Ctrl+Z in Show from"
    type_text "7"
    press ctrl+a ctrl+c
    expect_clipboard "7" "7 typed after Return in Show from"
    press Tab ctrl+a ctrl+c
    expect_clipboard "255" "Show to after Return in Show from"

    # Escape closes the table, and only that one.
    press Escape
    sleep 0.5
    tables=$(xdotool search --onlyvisible --name '^Table$' | wc -l)
    [ "$tables" -eq 1 ] || fail "$tables number tables open after Escape in one of two"
    echo "ok: Escape closed one table"
    alive "after closing a table"

    # The main window still converts while the tables are open.
    focus "$main_window"
    press ctrl+a
    type_text "99"
    press Tab Tab Tab Tab Tab space
    expect_clipboard "63" "the main window converts with tables open"
    alive "at the end"
    ;;
scaling)
    # Both windows' sizes at 100 %, in this environment's style and fonts,
    # from a first run that ends as every run does.
    wait_settled "$main_window"
    read -r _ _ main_w main_h < <(client "$main_window")
    open_table
    wait_settled "$table"
    read -r _ _ table_w table_h < <(client "$table")
    echo "ok: at 96 dpi the main window is $main_w x $main_h, the number table $table_w x $table_h"
    close_and_expect_exit

    # The same desktop scaled: laid out as at 100 % and drawn larger.
    dpi=$scaled_dpi
    echo "Xft.dpi: $dpi" | xrdb -merge
    start_program
    expect_scaled "$main_window" "the main window" "$main_w" "$main_h"
    open_table
    expect_scaled "$table" "the number table" "$table_w" "$table_h"
    ;;
desktop)
    # Both windows open with their frames inside the space that the screen
    # leaves for windows, even where the table at this scaling is taller
    # than the screen.
    open_table
    frame_inside_work_area "$main_window" "the main window" || outside+=" the main window"
    frame_inside_work_area "$table" "the number table" || outside+=" the number table"
    ;;
*)
    fail "unknown scenario"
    ;;
esac

close_and_expect_exit
[ -z "$outside" ] || fail "frame outside the work area of the $screen screen at $dpi dpi:$outside"
echo "PASS ($run)"
