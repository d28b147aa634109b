#!/usr/bin/env bash
# Screenshots of the window with the day's nutrients and their chart, of the diary's history
# window beside the main one, of the recipe dialog and of a food's portions over the shipped
# catalogue, one per language, taken on a virtual display:
# screenshots/{day-nutrients,recipe,portions}-{en,ru,lt}.png and, under a window manager
# at two screen sizes, screenshots/diary-{800x600,1920x1080}-{en,ru,lt}.png.
# Needs xvfb, openbox and imagemagick (apt-get install xvfb openbox imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target brindavo_screens brindavo_diary_screens brindavo_recipe_screens \
    brindavo_portion_screens
mkdir -p screenshots
# shot PROGRAM SCREEN NAME [wm]: the program's window for each language, on a virtual
# display; with "wm", under openbox, which frames and places the windows as a desktop does.
shot() {
    for language in 1 2 3; do
        name=$(echo "en ru lt" | cut -d' ' -f"$language")
        xvfb-run -a -s "-screen 0 $2x24" bash -c "
            if [ '${4:-}' = wm ]; then openbox & sleep 1; fi
            QT_QPA_PLATFORM=xcb ./build/$1 $language 6 &
            sleep 4
            import -window root screenshots/$3-$name.png
            wait \$!"
    done
}
shot brindavo_screens 700x900 day-nutrients
shot brindavo_diary_screens 800x600 diary-800x600 wm
shot brindavo_diary_screens 1920x1080 diary-1920x1080 wm
shot brindavo_recipe_screens 700x760 recipe
shot brindavo_portion_screens 700x720 portions
ls -l screenshots
