#!/usr/bin/env bash
# Start-up time in a window: from the program's start to the first frame in which the title takes
# a click (the "TitleInput" line of --log-startup, milliseconds on the game's clock, which starts
# with the program), beside the floor program's start (its first frame shown, on the same kind of
# clock). Needs Xvfb (apt-get install xvfb) unless DISPLAY names a display to use.
#
#   bench/startup_time.sh BUILD_DIR [RUNS]
#
# The game's start-up holds the logo for 130 paced frames (90 fading in and showing, 40 fading
# out), about 2.2 s by design; the script prints that part and the rest (loading and the first
# title frames) apart. The other start-up lines (File, Data, Sound, ... Scene) are the steps.
set -euo pipefail
BUILD="${1:?build folder}"
RUNS="${2:-3}"
LOGO_FRAMES=130

source "$(dirname "$0")/lib/window_display.bash"

for ((run = 1; run <= RUNS; ++run)); do
    rm -rf "$work/save" && mkdir -p "$work/save"
    SDL_AUDIODRIVER=dummy "$BUILD/nuberuka" --data "$BUILD/data" --save-dir "$work/save" --frames 30 \
        --log-startup 2>"$work/log" >/dev/null
    "$BUILD/bench/nuberuka_window_floor" --seconds 0.5 >"$work/floor"
    awk -F'\t' -v run="$run" -v logo="$LOGO_FRAMES" '
    FNR == NR {
        if ($1 == "TitleInput") title = $2
        else step[$1] = $2 # the steps come last: a table of the same name logs before them
        next
    }
    /^window floor:/ { floor = $0; sub(/.*first frame after /, "", floor); sub(/ ms.*/, "", floor) }
    END {
        if (title == "") { print "run " run ": the title took no click within 30 frames"; exit 1 }
        line = ""
        n = split("File Data Sound initResource Gadget Graphics Event Scene", names, " ")
        for (i = 1; i <= n; ++i) line = line sprintf(" %s %d", names[i], step[names[i]])
        printf "run %d: title takes a click after %d ms (logo frames about %d ms, the rest %d ms); floor first frame after %d ms; steps:%s\n",
            run, title, logo * 17, title - logo * 17, floor, line
    }' "$work/log" "$work/floor"
done
