#!/usr/bin/env bash
# Quick-search keystrokes in the real window at a million foods, as a user sees them: from
# the key sent through XTest to the last repaint of the window that it causes (X DAMAGE; the
# window still for 600 ms but for the cursor's blink, so that a late found row counts), with the CPU the
# program and the X server spent on each, on Xvfb. Each needle is typed three ways:
#   real   the keyboard layout has the letter on a key (us, or us,by,lt with the group locked)
#   remap  a spare keycode is bound to the letter before each key, as xdotool does for a
#          letter missing from the layout; for ASCII letters this is a control that only
#          the binding differs from "real"
# and the same is done to a window holding only a QLineEdit, the floor of any Qt edit. A few
# needles are also typed right after the grid shows, while the rest of the load (the search
# names, then the fields and the names' folding) is still under way.
# Usage: scripts/keyprobe.sh [build folder] [output folder]   (ROUNDS=8, NEEDLES to override;
# AFTER_LOAD_ONLY=1 types only right after loading; AFTER_LOAD_DELAYS="0 100 200" sends the
# first key of each round that long after the grid's first repaint)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/keyprobe}")
rounds=${ROUNDS:-8}
mkdir -p "$out"

needed=(xvfb libx11-dev libxtst-dev libxdamage-dev libxfixes-dev x11-xkb-utils pkg-config)
missing=()
for package in "${needed[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cc -O2 -Wall -o "$out/keyprobe" bench/keyprobe.c \
    $(pkg-config --cflags --libs x11 xtst xdamage xfixes) -lm
g++ -O2 -fPIC -o "$out/keyprobe_edit" bench/keyprobe_edit.cpp \
    $(pkg-config --cflags --libs Qt6Widgets)

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

display=77
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
export DISPLAY=":$display"
# Without -noreset the server starts afresh whenever its last client leaves, refusing
# connections meanwhile and forgetting the layout.
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
server=$!
pids+=("$server")
for _ in $(seq 100); do
    setxkbmap -display "$DISPLAY" -query >/dev/null 2>&1 && break
    sleep 0.1
done

# A fresh user: no settings but those of a start after the first, so that the personal-data
# panel stays closed and the focus is in the quick-search field.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QT_IM_MODULE XMODIFIERS
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

tsv="$out/keyprobe.tsv"
table="$out/keyprobe.md"
: >"$tsv"
: >"$table"
header() {
    {
        echo
        echo "### $1"
        echo
        echo "| layout, way | needle | keys | median ms | max ms | CPU ms median | CPU ms max |" \
             "X server CPU ms median | max ms runnable, not running | rounds lost |" \
             "keys without repaint |"
        echo "|---|---|---|---|---|---|---|---|---|---|---|"
    } | tee -a "$table"
}

ascii=(a ab zzq sviez)
foreign=(ў кап ž šviež)
if [ -n "${NEEDLES:-}" ]; then
    read -r -a ascii <<<"$NEEDLES"
    foreign=()
fi

probe() { # pid label extra-options... -- needles...
    local pid=$1 label=$2
    shift 2
    "$out/keyprobe" --pid "$pid" --xpid "$server" --rounds "$rounds" --label "$label" \
        --tsv "$tsv" "$@" | tee -a "$table"
}

# The three ways of typing, into the window of process $1.
probe_all() {
    local pid=$1
    setxkbmap -display "$DISPLAY" -layout us
    probe "$pid" "us, real key" --settle --mode real "${ascii[@]}"
    probe "$pid" "us, remapped keycode" --mode remap "${ascii[@]}" "${foreign[@]}"
    if [ ${#foreign[@]} -gt 0 ]; then
        probe "$pid" "us, remapped, unbound at once" --mode remap --revert now "${foreign[0]}"
    fi
    setxkbmap -display "$DISPLAY" -layout us,by,lt
    probe "$pid" "us,by,lt, real key" --mode real "${ascii[@]}" "${foreign[@]}"
    setxkbmap -display "$DISPLAY" -layout us
}

start_program() { # catalogue [now: the probe follows at once, the load under way]
    local files="$work/files-$RANDOM"
    mkdir -p "$files"
    printf '[Calories]\nfirst_run_of_program=0\n' >"$files/brindavo.ini"
    cp "$1" "$files/brindavo_en.txt"
    "$build/brindavo" --folder "$files" 2>>"$work/program.log" &
    program=$!
    pids+=("$program")
    # A million foods are shown, searched and folded within a second or two of the start:
    # a probe of the moments right after loading must be watching before then.
    [ "${2:-}" = now ] || sleep 1
    kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; exit 1; }
}

median_max() { # column file: "median | max" of that column
    cut -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f | %.1f", v[int((NR + 1) / 2)], v[NR] }'
}

stop_program() {
    kill "$program"
    wait "$program" 2>/dev/null || true
}

# Right after loading: a fresh program for every round, the needle typed as soon as the
# grid is painted, while the rest of the load and the folding of the names go on. With
# AFTER_LOAD_DELAYS="0 100 200", each round's first key goes that many milliseconds after
# the grid's first repaint, by turns.
after_load() { # catalogue needle
    local needle=$2 label="us,by,lt, right after loading"
    local keys="$work/after-load.tsv"
    local delays=(${AFTER_LOAD_DELAYS:-})
    : >"$keys"
    setxkbmap -display "$DISPLAY" -layout us,by,lt
    for round in $(seq "$rounds"); do
        local delay=()
        if [ ${#delays[@]} -gt 0 ]; then
            delay=(--delay "${delays[$((round % ${#delays[@]}))]}")
            label="us,by,lt, right after loading, ${delay[1]} ms after the grid"
        fi
        start_program "$1" now
        "$out/keyprobe" --pid "$program" --xpid "$server" --rounds 1 --label "$label" \
            --tsv "$keys" --after-load "${delay[@]}" --mode real "$needle" >/dev/null
        stop_program
    done
    [ ${#delays[@]} -eq 0 ] || label="us,by,lt, right after loading, ${delays[*]} ms after the grid"
    setxkbmap -display "$DISPLAY" -layout us
    cat "$keys" >>"$tsv"
    # Medians and maxima over every key of every round: of the time to the last repaint
    # and of the program's CPU.
    printf '| %s | %s | %d | %s | %s | | | | |\n' "$label" "$needle" "$(wc -l <"$keys")" \
        "$(median_max 5 "$keys")" "$(median_max 8 "$keys")" | tee -a "$table"
}

for kind in million mixed; do
    "$build/brindavo_bench" "--write-$kind" "$work/$kind.txt"
    header "Brindavo, a shuffled $kind of foods"
    if [ -z "${AFTER_LOAD_ONLY:-}" ]; then
        start_program "$work/$kind.txt"
        probe_all "$program"
        stop_program
    fi
    for needle in ў a sviez; do
        after_load "$work/$kind.txt" "$needle"
    done
done

# The same names as the program saves them, sorted: the way a catalogue loads from its
# second start on. Idle, it is the shuffled one; right after loading, its names come sooner.
"$build/brindavo_bench" --write-sorted "$work/mixed.txt" "$work/mixed-sorted.txt"
header "Brindavo, the mixed million as saved (sorted)"
for needle in ў a sviez; do
    after_load "$work/mixed-sorted.txt" "$needle"
done

if [ -z "${AFTER_LOAD_ONLY:-}" ]; then
    "$out/keyprobe_edit" &
    edit=$!
    pids+=("$edit")
    header "A window holding only a QLineEdit"
    probe_all "$edit"
fi

echo
echo "Tables in $table, every keystroke in $tsv"
