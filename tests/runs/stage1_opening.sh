# A new game plays the prologue and then the opening of stage 1 (event 401) over the inside of the
# shop: the system save marks both events read, and the screens of the prologue, of the opening and
# of the field afterwards differ.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
new_game_clicks 2600 >"$WORK/clicks.txt"
game_data() { "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" "$@"; }
game_data --frames 2700 --input "$WORK/clicks.txt" --screenshot 700:"$WORK/prologue.png" \
    --screenshot 1300:"$WORK/opening.png" --screenshot 2650:"$WORK/field.png"
sys="$WORK/save/savesys.dat"
[ -f "$sys" ] || fail "no system save"
read_mark() { payload_byte "$sys" $((21796 + $1)); }
[ "$(read_mark 446)" = 1 ] || fail "the prologue (446) was not read"
[ "$(read_mark 401)" = 1 ] || fail "the opening of stage 1 (401) was not read"
for shot in prologue opening field; do
    [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot"
done
sums=$(md5sum "$WORK/prologue.png" "$WORK/opening.png" "$WORK/field.png" | cut -d' ' -f1 | sort -u | wc -l)
[ "$sums" = 3 ] || fail "the prologue, the opening and the field look the same"
echo ok
