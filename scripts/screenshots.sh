#!/usr/bin/env bash
# Screenshots of the window with the day's nutrients and their chart, of the diary's history
# window and of the recipe dialog, one per language, taken on a virtual display:
# screenshots/{day-nutrients,diary,recipe}-{en,ru,lt}.png.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target brindavo_screens brindavo_diary_screens brindavo_recipe_screens
mkdir -p screenshots
# shot PROGRAM SCREEN NAME: the program's window for each language, on a virtual display.
shot() {
    for language in 1 2 3; do
        name=$(echo "en ru lt" | cut -d' ' -f"$language")
        xvfb-run -a -s "-screen 0 $2x24" bash -c "
            QT_QPA_PLATFORM=xcb ./build/$1 $language 6 &
            sleep 4
            import -window root screenshots/$3-$name.png
            wait"
    done
}
shot brindavo_screens 700x900 day-nutrients
shot brindavo_diary_screens 920x580 diary
shot brindavo_recipe_screens 700x760 recipe
ls -l screenshots
