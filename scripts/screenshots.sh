#!/usr/bin/env bash
# Screenshots of the window with the day's nutrients and their chart, and of the diary's
# history window, one per language, taken on a virtual display:
# screenshots/day-nutrients-{en,ru,lt}.png and screenshots/diary-{en,ru,lt}.png.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target brindavo_screens brindavo_diary_screens
mkdir -p screenshots
for language in 1 2 3; do
    name=$(echo "en ru lt" | cut -d' ' -f"$language")
    xvfb-run -a -s "-screen 0 700x900x24" bash -c "
        QT_QPA_PLATFORM=xcb ./build/brindavo_screens $language 6 &
        sleep 4
        import -window root screenshots/day-nutrients-$name.png
        wait"
done
for language in 1 2 3; do
    name=$(echo "en ru lt" | cut -d' ' -f"$language")
    xvfb-run -a -s "-screen 0 920x580x24" bash -c "
        QT_QPA_PLATFORM=xcb ./build/brindavo_diary_screens $language 6 &
        sleep 4
        import -window root screenshots/diary-$name.png
        wait"
done
ls -l screenshots
