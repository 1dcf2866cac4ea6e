# A new game reaches the main scene; the menu opens with Backspace, the arrow keys walk the tabs
# (the two locked ones are skipped) and Return opens the income report page. Then save-info reads
# the system save the game wrote and refuses a damaged copy.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
[ -x "$TOOL" ] || fail "no nuberuka-tool beside the game"
{
    new_game_clicks 4000 # a click while an opening page holds ends its hold
    echo "4100 move 1270 710"
    key 4400 Backspace # the menu, after the prologue, on the units tab (support and items are locked)
    key 4430 Left      # report
    key 4450 Right     # units
    key 4470 Right     # orders
    key 4490 Right     # investment
    key 4510 Right     # round to the report again
    key 4530 Return    # the report page
} > "$WORK/menu.txt"

"$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --frames 4600 --input "$WORK/menu.txt" \
    --screenshot 4380:"$WORK/main.png" --screenshot 4420:"$WORK/menu.png" --screenshot 4590:"$WORK/report.png"
for shot in main menu report; do
    [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot"
done
sums=$(md5sum "$WORK/main.png" "$WORK/menu.png" "$WORK/report.png" | cut -d' ' -f1 | sort -u | wc -l)
[ "$sums" = 3 ] || fail "the field, the menu and the report page look the same"

sys="$WORK/save/savesys.dat"
info=$("$TOOL" save-info "$sys") || fail "save-info refused the game's own system save"
grep -qx "kind system" <<<"$info" || fail "save-info: $info"
grep -qx "tag ok" <<<"$info" || fail "save-info: $info"
grep -qx "digest ok" <<<"$info" || fail "save-info: $info"
grep -q "^achievementsUnlocked [0-9]*$" <<<"$info" || fail "save-info: $info"

cp "$sys" "$WORK/damaged.dat"
printf '\x01' | dd of="$WORK/damaged.dat" bs=1 seek=5000 conv=notrunc status=none
set +e
err=$("$TOOL" save-info "$WORK/damaged.dat" 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" = 2 ] || fail "a damaged file gave exit $rc"
grep -q "damaged" <<<"$err" || fail "no clear message for a damaged file: $err"
echo "ok"
