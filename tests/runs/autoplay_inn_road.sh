# Balance, the second and third months: the built-in player with its good policy plays from the
# prologue through stage 2 (the shopkeepers' association) and stage 3, where it takes the inn on the
# hill's offer (event 88), hires ユキ or ハル, buys the inn's two requests and so reaches stage 6.
# The stage-end saves hold the goals of both months (event flags 131, 134 and 135) and the road taken;
# the same seed gives the same day lines twice. Needs the built content pack.
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() {
    rm -rf "$WORK/save"
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed "$1" --frames 2000000 --autoplay \
        --autoplay-route 6 --autoplay-until stage 6
}
out=$(play 7)
echo "$out"
last=$(grep '^stopped at frame ' <<<"$out" | tail -1)
[[ "$last" == *"stage 6 begins; stage 3 was saved at its end" ]] || fail "stage 6 was not reached: $last"

# eventFlags are the last 1000 bytes of the game record; the seen marks are the 2000 bytes of
# eventSeen, which the save tool does not list, so the flags tell the story: 131 is stage 2's goal,
# 134 and 135 the inn road's two goals of stage 3.
flag() {
    local slot="$WORK/save/$1" record
    record=$(( $(stat -c %s "$slot") - 81 ))
    payload_byte "$slot" $((record - 1000 + $2))
}
[ "$(flag save1.dat 131)" = 1 ] || fail "the save at the end of stage 2 lacks stage 2's goal"
info=$("$TOOL" save-info "$WORK/save/save2.dat") || fail "the save at the end of stage 3 does not load: $info"
grep -qx "stage 3" <<<"$info" || fail "slot 2 is not the end of stage 3: $info"
[ "$(flag save2.dat 134)" = 1 ] || fail "the save at the end of stage 3 lacks the inn's first request"
[ "$(flag save2.dat 135)" = 1 ] || fail "the save at the end of stage 3 lacks the inn's second request"
[ "$(flag save2.dat 132)$(flag save2.dat 133)" = 00 ] || fail "another road's goal was set on the inn road"
money=$(sed -n 's/^money //p' <<<"$info")
[ "${money:-0}" -gt 0 ] || fail "stage 3 ended with an empty till: $info"

again=$(play 7)
[ "$out" = "$again" ] || fail "two runs with one seed differ"
echo "ok"
