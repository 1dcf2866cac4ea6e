#!/usr/bin/env bash
# CPU cost of a windowed shop battle with a busy field (about 300 combatants, bullets, drops and
# particles) and with an empty one, against the floor program (a window that only clears and
# presents one 1280 × 720 texture per frame at the same pacing), measured side by side on one
# display. Uses the content pack in BUILD_DIR/data. Needs Xvfb (apt-get install xvfb) unless
# DISPLAY names a display to use.
#
#   bench/battle_window_cost.sh BUILD_DIR [FRAMES] [FLOOR_RENDERER]
#
# Each battle run draws FRAMES frames and measures all but the first 120. The CPU per frame of the
# battle runs counts every thread of the process (a software renderer's workers too); it is split
# into the game's part (battle step and issuing the draw calls) and the rest (present and the
# renderer's own work). At 60 frames a second, 1 ms per frame is 6 % of a core.
set -euo pipefail
BUILD="${1:?build folder}"
FRAMES="${2:-720}"
FLOOR_RENDERER="${3:-}"

source "$(dirname "$0")/lib/window_display.bash"
start_floor

battle() { # field size -> the battle window's report
    SDL_AUDIODRIVER=dummy "$BUILD/bench/nuberuka_battle_window" --data "$BUILD/data" --frames "$FRAMES" \
        --field "$1" | sed "s/^battle window:/field $1:/"
}
battle 300 >"$work/busy"
battle 0 >"$work/empty"
stop_floor

cat "$work/floor" "$work/busy" "$work/empty"
awk '
/^window floor:/ {
    for (i = 1; i <= NF; ++i) {
        if ($i == "frames") frames = $(i - 1)
        if ($i == "CPU") cpu = $(i + 1)
    }
    floor_ms = 1000 * cpu / frames
}
/^field 300: CPU/ { busy_ms = $4 }
/^field 0: CPU/ { empty_ms = $4 }
END {
    printf "floor: %.2f ms of CPU per frame\n", floor_ms
    printf "ratio busy battle / floor: %.2f, empty battle / floor: %.2f\n", busy_ms / floor_ms, empty_ms / floor_ms
}' "$work/floor" "$work/busy" "$work/empty"
