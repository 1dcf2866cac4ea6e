# Balance, the second and third months: the built-in player with its good policy, set on the road to
# the inn on the hill, plays from the prologue through stage 2 (the shopkeepers' association) and
# stage 3 (the inn's two requests) and stops when stage 6 begins. The save at the end of stage 2
# holds its goal (event flag 131) and no goal of stage 3; the save at the end of stage 3 holds the
# inn road's two goals (flags 134 and 135) and none of the other roads' (132, 133); the month ends
# with money to spare; the same seed gives the same day lines twice.
# Needs the built content pack.
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() {
    rm -rf "$WORK/save"
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed "$1" --frames 1000000 --autoplay \
        --autoplay-route 6 --autoplay-until stage 6 | grep -E '^(day|stopped) '
}
out=$(play 7)
echo "$out"
last=$(grep '^stopped at frame ' <<<"$out" | tail -1)
[[ "$last" == *"stage 6 begins; stage 3 was saved at its end" ]] || fail "stage 6 was not reached: $last"

# eventFlags are the last 1000 bytes of the game record: 131 is stage 2's goal, 132 … 135 the goals
# of the roads of stage 3 (134 and 135 the inn's).
flag() {
    local slot="$WORK/save/$1" record
    record=$(( $(stat -c %s "$slot") - 81 ))
    payload_byte "$slot" $((record - 1000 + $2))
}
goals() {
    local f out=""
    for f in "${@:2}"; do out+=$(flag "$1" "$f"); done
    echo "$out"
}
info=$("$TOOL" save-info "$WORK/save/save1.dat") || fail "the save at the end of stage 2 does not load: $info"
grep -qx "stage 2" <<<"$info" || fail "slot 1 is not the end of stage 2: $info"
[ "$(goals save1.dat 131 132 133 134 135)" = 10000 ] || fail "the save at the end of stage 2 has goals $(goals save1.dat 131 132 133 134 135)"
info=$("$TOOL" save-info "$WORK/save/save2.dat") || fail "the save at the end of stage 3 does not load: $info"
grep -qx "stage 3" <<<"$info" || fail "slot 2 is not the end of stage 3: $info"
[ "$(goals save2.dat 132 133 134 135)" = 0011 ] || fail "the save at the end of stage 3 has goals $(goals save2.dat 132 133 134 135)"

# The last business day of stage 3 ends with money to spare: at least 10,000 beyond the debt.
read -r money debt < <(grep '^day .* stage 3 turnsLeft 0 ' <<<"$out" | sed 's/.* money \([0-9]*\) debt \([0-9]*\) .*/\1 \2/')
[ -n "$money" ] || fail "no day line for the last day of stage 3"
(( money - debt >= 10000 )) || fail "stage 3 ended with money $money and debt $debt"

again=$(play 7)
[ "$out" = "$again" ] || fail "two runs with one seed differ"
echo "ok"
