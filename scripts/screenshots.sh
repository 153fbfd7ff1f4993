#!/usr/bin/env bash
# Takes the README's pictures of the two windows: the real program under
# Xvfb, a number typed into the main window, the number table opened from the
# menu. Writes docs/mainwindow.png and docs/table.png.
#   scripts/screenshots.sh [PROGRAM]   (default: build/pellimore)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/pellimore}

if [ -z "${PELLIMORE_SCREENSHOT_DISPLAY:-}" ]; then
    scripts/install-packages.sh screenshots
    export PELLIMORE_SCREENSHOT_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp" "$0" "$@"
fi

# A desktop at 100 %.
echo "Xft.dpi: 96" | xrdb -merge
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
"$program" &
app=$!
trap 'kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

main_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pellimore Converter$' | head -n 1)
xdotool windowfocus --sync "$main_window"
sleep 0.5
xdotool type --delay 50 "2026"
sleep 0.5
import -window "$main_window" docs/mainwindow.png

# "Table" is the first entry of the menu bar; "Show table" its only item.
xdotool mousemove --window "$main_window" 25 10 click 1
sleep 0.5
xdotool key Down Return
table=$(timeout 20 xdotool search --sync --onlyvisible --name '^Table$' | head -n 1)
xdotool windowfocus --sync "$table"
sleep 0.5
# To the decimal list (the disabled go-to buttons take no focus), then down
# to row 10, which the other two lists follow.
xdotool key Tab Tab Tab Tab Tab Tab
xdotool key Down Down Down Down Down Down Down Down Down Down
sleep 0.5
import -window "$table" docs/table.png
echo "Wrote docs/mainwindow.png and docs/table.png"
