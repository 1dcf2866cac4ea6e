# Balance, the way to success: the built-in player with its good policy plays stage 1 from the
# prologue, saves at the stage's end and stops when stage 2 begins; the stage-end save holds
# stage 1's goal (event flag 130). One line per business day, the same for the same seed.
# The player has hired, assigned the buyers and the cooks, and the shop holds materials.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
FRAMES=400000 # the whole stage with its messages; the player stops at stage 2 long before
play() {
    rm -rf "$WORK/save"
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed "$1" --frames $FRAMES --autoplay \
        --autoplay-until stage 2 --print-digest
}
out=$(play 11)
echo "$out"
last=$(grep '^stopped at frame ' <<<"$out" | tail -1)
[[ "$last" == *"stage 2 begins; stage 1 was saved at its end" ]] || fail "stage 1 was not passed: $last"
days=$(grep -c '^day ' <<<"$out" || true)
[ "$days" -ge 2 ] || fail "only $days business days were played"

slot="$WORK/save/save0.dat"
info=$("$TOOL" save-info "$slot") || fail "the stage-end save does not load: $info"
grep -qx "stage 1" <<<"$info" || fail "the stage-end save is not of stage 1: $info"
hired=$(sed -n 's/^unitsHired //p' <<<"$info")
[ "${hired:-0}" -ge 6 ] || fail "only ${hired:-0} units were hired: $info"
staff=$(sed -n 's/^staff //p' <<<"$info")
[[ " $staff " == *" 1:"* && " $staff " == *" 7:"* ]] || fail "nobody cooks or buys: $staff"
[ "$(sed -n 's/^materialsInStock //p' <<<"$info")" -gt 0 ] || fail "the buyers brought no materials: $info"
# eventFlags are the last 1000 bytes of the game record; flag 130 is stage 1's goal.
record=$(( $(stat -c %s "$slot") - 81 ))
[ "$(payload_byte "$slot" $((record - 1000 + 130)))" = 1 ] || fail "the stage-end save lacks stage 1's goal"

again=$(play 11)
[ "$out" = "$again" ] || fail "two runs with one seed differ"
echo "ok"
