#!/usr/bin/env bash
# The long random-input soak: --monkey for FRAMES frames (default 1,000,000) on the built content,
# from a fresh save folder, timed with GNU time. Prints the soak's own summary (scenes reached,
# restarts, save-folder checks, slow frames), the wall and CPU time and the peak memory. A failure
# keeps its work folder and names the recording to replay it with:
#   nuberuka --headless --data DATA --save-dir SAVE --soak --seed SEED --input monkey.txt
#
#   bench/soak.sh BUILD_DIR [FRAMES] [SEED]
set -euo pipefail
BUILD="${1:?build folder}"
FRAMES="${2:-1000000}"
SEED="${3:-1}"
DATA="${NUBERUKA_CONTENT_DATA:-$BUILD/data}"
[ -d "$DATA/Data/gadget" ] || { echo "no built content in $DATA" >&2; exit 2; }
work=$(mktemp -d)
set +e
/usr/bin/time -f "time: %e s wall, %U s user, %S s system, peak %M KB" \
    "$BUILD/nuberuka" --headless --data "$DATA" --save-dir "$work/save" --seed "$SEED" --monkey \
    --frames "$FRAMES" --record "$work/monkey.txt" 2>"$work/stderr.txt"
rc=$?
set -e
cat "$work/stderr.txt"
if [ "$rc" != 0 ]; then
    echo "soak with seed $SEED FAILED (exit $rc); recording and saves kept in $work" >&2
    exit 1
fi
echo "seed $SEED: ok"
rm -rf "$work"
