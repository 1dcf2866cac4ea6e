#!/usr/bin/env bash
# CPU and memory of a typical day in a window: the built-in player (--autoplay, seed 11) plays the
# first business day of stage 1, against the floor program (a window that only clears and presents
# one 1280 × 720 texture per frame at the same pacing), measured side by side on one display.
# Needs Xvfb (apt-get install xvfb) unless DISPLAY names a display to use.
#
#   bench/typical_day_cost.sh BUILD_DIR [FRAMES] [EXTRA] [FLOOR_RENDERER]
#
# The game runs twice while the floor program runs: FRAMES frames and FRAMES + EXTRA frames. With
# seed 11 the shop of day 1 is open from about frame 2200 to past frame 9000, so both runs end
# inside the business day; the difference of their CPU time over EXTRA frames is the day's own
# cost per frame, without start-up, the prologue or the preparation. The game's share of memory is
# its peak RSS (the longer run) minus the floor program's, which holds the same GL driver.
set -euo pipefail
BUILD="${1:?build folder}"
FRAMES="${2:-3000}"
EXTRA="${3:-900}"
FLOOR_RENDERER="${4:-}"

source "$(dirname "$0")/lib/window_display.bash"
start_floor

game_cpu() { # frames -> CPU seconds and wall seconds of a whole windowed run
    rm -rf "$work/save" && mkdir -p "$work/save"
    SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
        "$BUILD/nuberuka" --data "$BUILD/data" --save-dir "$work/save" --seed 11 --autoplay --frames "$1" \
        --log-startup 2>"$work/log" >/dev/null
    awk '{ print $1 + $2, $3 }' "$work/time"
}
read -r short_cpu short_wall < <(game_cpu "$FRAMES")
read -r long_cpu long_wall < <(game_cpu $((FRAMES + EXTRA)))
rss=$(awk '{ printf "%d", $4 / 1024 }' "$work/time")
stop_floor

renderer=$(sed -n 's/^SDL platform: renderer //p' "$work/log")
awk -v sc="$short_cpu" -v lc="$long_cpu" -v sw="$short_wall" -v lw="$long_wall" -v n="$EXTRA" -v r="$renderer" \
    -v rss="$rss" '
/^window floor:/ {
    print
    for (i = 1; i <= NF; ++i) {
        if ($i == "frames") frames = $(i - 1)
        if ($i == "CPU") cpu = $(i + 1)
        if ($i == "RSS") floor_rss = $(i + 1)
    }
    floor_ms = 1000 * cpu / frames
}
END {
    game_ms = 1000 * (lc - sc) / n
    printf "floor: %.2f ms of CPU per frame, max RSS %d MB\n", floor_ms, floor_rss
    printf "typical day (renderer %s): %.2f ms of CPU per frame (%d frames of business took %.1f s)\n", r, game_ms, n, lw - sw
    printf "ratio typical day / floor: %.2f\n", game_ms / floor_ms
    printf "game: max RSS %d MB, its own share (minus the floor) %d MB\n", rss, rss - floor_rss
}' "$work/floor"
