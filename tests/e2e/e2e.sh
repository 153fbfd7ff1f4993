#!/usr/bin/env bash
# Drives the real program as a person would: on an X display of its own
# (xvfb-run -a), with real key presses and mouse clicks (xdotool), reading
# what the "Copy" buttons put on the real clipboard (xclip).
#
#   e2e.sh PROGRAM convert        type, tab, copy and paste in the main window
#   e2e.sh PROGRAM random         thousands of random key presses, then convert
#   e2e.sh PROGRAM table          open number tables from the menu and use one
#   e2e.sh PROGRAM scaling DPI    both windows on a desktop at DPI / 96 scaling
#   e2e.sh PROGRAM small-screen   the table on a 1366 x 768 screen at 125 %
#
# The display tells the program its scaling as a desktop does, through the
# X resource Xft.dpi: 96 at 100 %, unless the scenario says otherwise. The
# server keeps the resource only while a client is connected, unless it is
# started with -noreset. Every process it starts is ended on the way out.
set -euo pipefail

program=$1
scenario=$2

case "$scenario" in
scaling) dpi=${3:?scaling needs the desktop dpi}; screen=2560x1600 ;;
small-screen) dpi=120; screen=1366x768 ;;
*) dpi=96; screen=1280x1024 ;;
esac

if [ -z "${PELLIMORE_E2E_DISPLAY:-}" ]; then
    export PELLIMORE_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -noreset -nolisten tcp" "$0" "$@"
fi

echo "Xft.dpi: $dpi" | xrdb -merge
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($scenario): $*" >&2
    exit 1
}

# Waits for a visible window whose title is exactly the given text.
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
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

# The window's place and size on the screen, in the screen's pixels, as
# "X Y WIDTH HEIGHT".
geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# A window is its size at 100 % times the desktop's scaling, to 2 px.
expect_scaled() {
    local window=$1 name=$2 width=$3 height=$4 x y w h
    read -r x y w h < <(geometry "$window")
    local want_w=$((width * dpi / 96)) want_h=$((height * dpi / 96))
    if ((w < want_w - 2 || w > want_w + 2 || h < want_h - 2 || h > want_h + 2)); then
        fail "$name is $w x $h at $dpi dpi, expected $want_w x $want_h"
    fi
    echo "ok: $name is $w x $h at $dpi dpi"
}

# "Table" is the first entry of the menu bar, about 25 x 10 px into the
# window at 100 %: a click opens the menu, Down and Return choose its one
# item, "Show table".
show_table() {
    xdotool mousemove --window "$main_window" $((25 * dpi / 96)) $((10 * dpi / 96)) click 1
    sleep 0.5
    press Down Return
    sleep 0.5
}

"$program" &
app=$!
pids+=("$app")

main_window=$(find_window "Pellimore Converter") || true
[ -n "$main_window" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main_window"
sleep 0.3

# The focus chain is txtDec, cmdCopyDec, txtBin, cmdCopyBin, txtHex,
# cmdCopyHex, and back to txtDec; the decimal field has the focus at first.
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
    xdotool windowfocus --sync "$table"
    sleep 0.3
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
    xdotool windowfocus --sync "$main_window"
    sleep 0.3
    press ctrl+a
    type_text "99"
    press Tab Tab Tab Tab Tab space
    expect_clipboard "63" "the main window converts with tables open"
    alive "at the end"
    ;;
scaling)
    # Laid out as at 100 % and drawn larger: 397 x 209 and 753 x 616 there.
    expect_scaled "$main_window" "the main window" 397 209
    show_table
    table=$(find_window "Table") || true
    [ -n "$table" ] || fail "no number table appeared"
    expect_scaled "$table" "the number table" 753 616
    ;;
small-screen)
    # At 125 % the table is taller than this screen: it opens inside it.
    show_table
    table=$(find_window "Table") || true
    [ -n "$table" ] || fail "no number table appeared"
    read -r x y w h < <(geometry "$table")
    read -r width height < <(xdotool getdisplaygeometry)
    if ((x < 0 || y < 0 || x + w > width || y + h > height)); then
        fail "the table lies at $x,$y, $w x $h, outside the $width x $height screen"
    fi
    echo "ok: the table opens at $x,$y, $w x $h, inside the $width x $height screen"
    alive "with the table open"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
