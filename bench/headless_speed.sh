#!/usr/bin/env bash
# Frames per second of headless runs on the built content, with and without pixels: at the
# title (no input) and on the new-game path (title, menu, new game, the opening pages; the
# input of tests/runs/title_new_game.sh). A screenshot of the last frame makes a run draw
# pixels; without one the null graphics back end draws none.
#
#   bench/headless_speed.sh BUILD_DIR [FRAMES]
set -euo pipefail
BUILD="${1:?build folder}"
FRAMES="${2:-1320}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    echo "0 move 640 360"
    echo "20 press left"
    echo "21 release left"
    echo "40 press left"
    echo "41 release left"
    echo "55 move 600 284"
    echo "60 press left"
    echo "61 release left"
    for ((f = 150; f < 1000; f += 20)); do
        echo "$f press left"
        echo "$((f + 1)) release left"
    done
} >"$work/new.txt"
: >"$work/none.txt"

cpu_of() { # frames input pixels -> CPU seconds (and the whole line in $work/time)
    rm -rf "$work/save" && mkdir -p "$work/save"
    local extra=()
    [ "$3" = yes ] && extra=(--screenshot "$(($1 - 1)):$work/last.png")
    SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
        "$BUILD/nuberuka" --headless --data "$BUILD/data" --save-dir "$work/save" --seed 1 \
        --frames "$1" --input "$work/$2.txt" "${extra[@]}" >/dev/null
    awk '{ print $1 + $2 }' "$work/time"
}

run() { # name input pixels
    local one all
    one=$(cpu_of 1 "$2" "$3")
    all=$(cpu_of "$FRAMES" "$2" "$3")
    read -r _ _ wall rss <"$work/time"
    awk -v n="$1" -v p="$3" -v one="$one" -v all="$all" -v w="$wall" -v r="$rss" -v f="$FRAMES" 'BEGIN {
        loop = all - one
        printf "%-9s pixels %-3s %d frames: CPU %.2f s (wall %.2f s, max RSS %d MB), %.0f frames/s overall; loop alone %.2f s = %s frames/s\n",
            n, p, f, all, w, r / 1024, f / all, loop, (loop > 0 ? sprintf("%.0f", (f - 1) / loop) : "too fast to tell")
    }'
}
run title none no
run title none yes
run new-game new no
run new-game new yes
