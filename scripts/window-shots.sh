#!/usr/bin/env bash
# Looks at the real window on a virtual X screen with a window manager: where it opens,
# screenshots at its start size, at 800 x 600 and maximised, and a drag of the
# personal-data panel with the mouse. For a person to look at; no test needs it.
# Needs (root): apt-get install xvfb openbox xdotool wmctrl imagemagick
# Usage: scripts/window-shots.sh [build folder] [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/window-shots}")
mkdir -p "$out"
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT

cp "$build"/brindavo "$build"/brindavo_*.txt "$home"/
export DISPLAY=:${SHOTS_DISPLAY:-57}

start_screen() { # width height
    Xvfb "$DISPLAY" -screen 0 "$1x$2x24" -nolisten tcp &
    sleep 1
    openbox &
    sleep 1
}

stop_screen() {
    kill $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null || true
}

start_program() { # settings text
    printf '%b' "$1" > "$home"/brindavo.ini
    "$home"/brindavo &
    window=$(xdotool search --sync --onlyvisible --name '^Brindavo$' | head -1)
    sleep 1
}

# xdotool's own geometry counts the frame's offset twice under a reparenting window
# manager; xwininfo gives the client area, _NET_FRAME_EXTENTS the frame around it.
shoot() { # name
    sleep 1
    echo "$1: client $(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
        END {print w "x" h " at " x "," y}'),$(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*=/ frame left, right, top, bottom:/')"
    import -window root "$out/$1.png"
}

later_run='[Calories]\nfirst_run_of_program=0\n'

start_screen 1280 1024
start_program "$later_run"
shoot start-1280x1024
xdotool windowsize --sync "$window" 800 600
shoot resized-800x600
stop_screen

start_screen 1920 1080
start_program "$later_run"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
shoot maximised-1920x1080
stop_screen

# The personal-data panel covers the window at a first run; drag it by its bare surface.
start_screen 1280 1024
start_program ''
read -r x y < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=|^Y=/ {print $2}' | paste -sd' ')
xdotool mousemove $((x + 300)) $((y + 400)) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + 300 + step * 20)) $((y + 400 + step * 30))
    sleep 0.1
done
xdotool mouseup 1
xdotool mousemove $((x + 500)) $((y + 650))
shoot panel-dragged
stop_screen
echo "screenshots in $out"
