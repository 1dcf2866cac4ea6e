# Balance, the second month: the built-in player with its good policy, set on the road to the inn on
# the hill, plays from the prologue through stage 2 (the shopkeepers' association) and stops when
# stage 3 begins. The save at the end of stage 2 holds its goal (event flag 131) and no goal of a
# later month; the same seed gives the same day lines twice. (Stage 3 and the roads beyond it are
# written but not yet balanced for the fixed battle rules: the whole-road runs are measured by hand.)
# Needs the built content pack.
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() {
    rm -rf "$WORK/save"
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed "$1" --frames 1000000 --autoplay \
        --autoplay-route 6 --autoplay-until stage 3
}
out=$(play 7)
echo "$out"
last=$(grep '^stopped at frame ' <<<"$out" | tail -1)
[[ "$last" == *"stage 3 begins; stage 2 was saved at its end" ]] || fail "stage 3 was not reached: $last"

# eventFlags are the last 1000 bytes of the game record: 131 is stage 2's goal, 132 … 135 the goals
# of the roads of stage 3.
flag() {
    local slot="$WORK/save/$1" record
    record=$(( $(stat -c %s "$slot") - 81 ))
    payload_byte "$slot" $((record - 1000 + $2))
}
info=$("$TOOL" save-info "$WORK/save/save1.dat") || fail "the save at the end of stage 2 does not load: $info"
grep -qx "stage 2" <<<"$info" || fail "slot 1 is not the end of stage 2: $info"
[ "$(flag save1.dat 131)" = 1 ] || fail "the save at the end of stage 2 lacks stage 2's goal"
[ "$(flag save1.dat 132)$(flag save1.dat 133)$(flag save1.dat 134)$(flag save1.dat 135)" = 0000 ] ||
    fail "a goal of stage 3 was set in stage 2"

again=$(play 7)
[ "$out" = "$again" ] || fail "two runs with one seed differ"
echo "ok"
