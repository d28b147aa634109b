#!/usr/bin/env bash
# Screenshots of the window while a catalogue of a million foods loads at start-up, one
# per interface language, on a virtual X screen: <output folder>/loading-{en,ru,lt}.png.
# For a person to look at; no test needs it.
# Needs (root): apt-get install xvfb xdotool imagemagick
# Usage: scripts/loading-shots.sh [build folder] [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/loading-shots}")
mkdir -p "$out"
folder=$(mktemp -d)
export XDG_RUNTIME_DIR=$folder DISPLAY=:${SHOTS_DISPLAY:-59}
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$folder"' EXIT

# The reference foods repeated, each name given a numbered suffix, shuffled with a fixed
# seed; UTF-8 with a byte-order mark, CR LF between lines.
million() {
    printf '\xEF\xBB\xBF'
    sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' tests/data/usda-sr-foods_en.txt |
        awk -F';' '{ food[NR - 1] = $0 } END {
            for (i = 0; i < 1000000; i++) {
                line = food[i % NR]; round = int(i / NR)
                if (round > 0) sub(/;/, ", kind " round ";", line)
                print line } }' |
        shuf --random-source=<(yes) |
        awk 'NR > 1 { printf "\r\n" } { printf "%s", $0 }'
}
million > "$folder/brindavo_en.txt"
cp "$folder/brindavo_en.txt" "$folder/brindavo_ru.txt"
cp "$folder/brindavo_en.txt" "$folder/brindavo_lt.txt"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp &
sleep 1
for language in 1 2 3; do
    name=$(echo "en ru lt" | cut -d' ' -f"$language")
    printf '[Calories]\nfirst_run_of_program=0\nlanguage=%s\n' "$language" > "$folder/brindavo.ini"
    QT_QPA_PLATFORM=xcb "$build"/brindavo --folder "$folder" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name '^Brindavo$' | head -1)
    sleep 1 # well inside the load, which takes seconds
    import -window "$window" "$out/loading-$name.png"
    kill "$program"
    wait "$program" || true
done
ls -l "$out"
