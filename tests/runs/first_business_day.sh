# A first business day in the whole program, with the keyboard for the menus: the menu's hint is
# read, the orders page sends the first unit to 接客, the field's keys choose it in the placement
# window and place it, and clicks read the messages while the day runs. The day ends with the income
# report and the auto-save, whose slot shows customers served and the next day ahead.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
TOOL="$(dirname "$GAME")/tools/nuberuka-tool/nuberuka-tool"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
[ -x "$TOOL" ] || fail "no nuberuka-tool beside the game"
{
    new_game_clicks 4000
    echo "4100 move 1270 710"
    key 4400 Backspace # the menu, on the units tab
    key 4460 Return    # the menu's hint, two lines
    key 4520 Return
    key 4600 Right  # the orders tab
    key 4630 Return # its page, with its own hint
    key 4700 Return
    key 4760 Return
    key 4830 Return # the first unit
    key 4880 Right
    key 4910 Return
    key 4960 Down
    key 4990 Return # chosen: now the boxes
    key 5040 Right
    key 5070 Right  # 接客
    key 5100 Return # moved
    key 5150 Backspace
    key 5190 Backspace
    key 5230 Backspace # back on the field
    key 5300 Down      # the keyboard pointer on the placement window
    key 5340 Return    # the unit waits for its cell
    key 5400 Return    # placed: the shop opens
    echo "5450 move 640 650"
    for ((f = 5500; f < 18000; f += 60)); do
        echo "$f press left"
        echo "$((f + 1)) release left"
    done
} > "$WORK/input.txt"
"$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --frames 18000 --input "$WORK/input.txt" >/dev/null
auto="$WORK/save/save10.dat"
[ -f "$auto" ] || fail "the day's end made no auto-save"
info=$("$TOOL" save-info "$auto") || fail "save-info refused the auto-save"
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$info"; }
[ "$(value stage)" = 1 ] || fail "not stage 1: $info"
[ "$(value turnsLeft)" = 5 ] || fail "the next day is not ahead: $info"
[ "$(value dayClock)" = 99 ] || fail "the clock did not start again: $info"
[ "$(value killCount)" -ge 1 ] || fail "no customer was served: $info"
[ "$(value reputationLevel)" -ge 2 ] || fail "the reputation did not grow: $info"
echo "ok"
