#!/usr/bin/env bash
# Runs a command on a desktop of its own: an X display (xvfb-run -a) of the
# given size at the given scaling, set as a desktop sets it, through the X
# resource Xft.dpi (96 at 100 %, 144 at 150 %), with a window manager,
# Openbox, that frames the windows and keeps a 40 px taskbar's strip free at
# the bottom of the screen (openbox.xml).
#
#   desktop.sh WIDTHxHEIGHT DPI COMMAND [ARGUMENT...]
#
# The exit status is the command's. The window manager and the display end
# with the command.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: desktop.sh WIDTHxHEIGHT DPI COMMAND [ARGUMENT...]" >&2
    exit 2
fi
screen=$1
dpi=$2
shift 2

# The server runs at 96 dpi, as at 100 %; the scaling is Xft.dpi's. It keeps
# the resource only while a client is connected, unless started -noreset.
if [ -z "${PELLIMORE_DESKTOP_DISPLAY:-}" ]; then
    export PELLIMORE_DESKTOP_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -noreset -nolisten tcp" "$0" "$screen" "$dpi" "$@"
fi
unset PELLIMORE_DESKTOP_DISPLAY

here=$(cd "$(dirname "$0")" && pwd)
echo "Xft.dpi: $dpi" | xrdb -merge
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

log="$XDG_RUNTIME_DIR/openbox.log"
openbox --config-file "$here/openbox.xml" >"$log" 2>&1 &
wm=$!
# shellcheck disable=SC2317 # run by the trap below
cleanup() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# The desktop is ready once the window manager has announced itself and
# left the taskbar's strip out of the work area.
height=${screen#*x}
want="$((height - 40))"
for ((i = 0; i < 100; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
        && xprop -root _NET_WORKAREA 2>/dev/null | grep -Eq "= [0-9]+, [0-9]+, [0-9]+, $want(,|\$)"; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null || ((i == 99)); then
        echo "desktop.sh: the window manager did not start" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done

status=0
"$@" || status=$?
exit "$status"
