# Frames drawn partly from the cached layer look exactly like frames drawn call by call: the
# title's intro, the still title, its menu and the start of a new game.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
{
    echo "0 move 640 360"
    echo "220 click left"
    echo "235 move 600 284"
    echo "240 click left"
} >"$WORK/walk.txt"
shots=(60 200 215 230 270 309)
play() { # name cache
    mkdir -p "$WORK/$1"
    local args=()
    for f in "${shots[@]}"; do args+=(--screenshot "$f:$WORK/$1/$f.png"); done
    NUBERUKA_LAYER_CACHE=$2 "$GAME" --headless --data "$DATA" --save-dir "$WORK/$1" --seed 5 --frames 310 \
        --input "$WORK/walk.txt" --log-startup "${args[@]}" 2>"$WORK/$1.log" >/dev/null
}
play drawn 0
play cached 1
grep -q "layers made 0, frames drawn from a layer 0" "$WORK/drawn.log" || fail "the cache was on: $(grep layers "$WORK/drawn.log")"
hits=$(sed -n 's/.*frames drawn from a layer \([0-9]*\).*/\1/p' "$WORK/cached.log")
[ "${hits:-0}" -gt 50 ] || fail "the run drew ${hits:-no} frames from a layer"
for f in "${shots[@]}"; do
    [ -f "$WORK/drawn/$f.png" ] || fail "no picture of frame $f"
    cmp -s "$WORK/drawn/$f.png" "$WORK/cached/$f.png" || fail "frame $f differs with the layer cache"
done
echo "ok"
