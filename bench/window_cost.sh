#!/usr/bin/env bash
# CPU cost of a windowed frame of the game at the title against the floor program (a window that
# only clears and presents one 1280 × 720 texture per frame at the same pacing), measured side by
# side on one display. Needs Xvfb (apt-get install xvfb) unless DISPLAY names a display to use.
#
#   bench/window_cost.sh BUILD_DIR [FRAMES] [FLOOR_RENDERER]
#
# The game runs twice while the floor program runs: FRAMES frames and FRAMES + 300 frames,
# both well past the logo and the title's intro. The difference of the two runs' CPU time over
# 300 frames is the title's own cost per frame, without start-up. On a busy machine the pacing
# may not reach 60 frames a second, so the cost per frame is what is compared; at 60 frames a
# second, 1 ms per frame is 6 % of a core. The game's peak memory and its scene set-up step
# ("Scene" of --log-startup) are those of the longer run.
set -euo pipefail
BUILD="${1:?build folder}"
FRAMES="${2:-400}"
FLOOR_RENDERER="${3:-}"
EXTRA=300

source "$(dirname "$0")/lib/window_display.bash"
start_floor

game_cpu() { # frames -> CPU seconds of a whole windowed run
    rm -rf "$work/save" && mkdir -p "$work/save"
    SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
        "$BUILD/nuberuka" --data "$BUILD/data" --save-dir "$work/save" --frames "$1" --log-startup 2>"$work/log" >/dev/null
    awk '{ print $1 + $2, $3 }' "$work/time"
}
rss_mb() { awk '{ printf "%d", $4 / 1024 }' "$work/time"; }
read -r short_cpu short_wall < <(game_cpu "$FRAMES")
read -r long_cpu long_wall < <(game_cpu $((FRAMES + EXTRA)))
rss=$(rss_mb)
scene=$(awk -F'\t' '$1 == "Scene" { print $2 }' "$work/log" | tail -n 1)
stop_floor

renderer=$(sed -n 's/^SDL platform: renderer //p' "$work/log")
awk -v sc="$short_cpu" -v lc="$long_cpu" -v sw="$short_wall" -v lw="$long_wall" -v n="$EXTRA" -v r="$renderer" \
    -v rss="$rss" -v scene="$scene" '
/^window floor:/ {
    print
    for (i = 1; i <= NF; ++i) {
        if ($i == "frames") frames = $(i - 1)
        if ($i == "CPU") cpu = $(i + 1)
    }
    floor_ms = 1000 * cpu / frames
}
END {
    game_ms = 1000 * (lc - sc) / n
    printf "floor: %.2f ms of CPU per frame\n", floor_ms
    printf "game at the title (renderer %s): %.2f ms of CPU per frame (%d extra frames took %.1f s)\n", r, game_ms, n, lw - sw
    printf "ratio game / floor: %.2f\n", game_ms / floor_ms
    printf "game: max RSS %d MB, scene set-up step %s ms\n", rss, scene
}' "$work/floor"
