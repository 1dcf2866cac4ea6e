# A new game, played with the keyboard only: through the prologue into the shop, the system menu's
# save into slot 0, Escape and its question back to the title, "続きから" and slot 0 loaded, then saved again into
# slot 1. Then a second start of the program loads slot 0 from the title and saves it into slot 2.
# All three slots hold the same game state byte for byte; only the play time moved on. (The second
# program starts from an empty game state, so its slot proves the load itself.)
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
# The menu's system button, its first entry (save), and a slot chosen with the arrows and confirmed.
# The first time the menu opens, its two-line hint is read first.
save_in_slot() {
    local f=$1 downs=$2 hint=${3:-}
    key "$f" Backspace
    if [ -n "$hint" ]; then
        key $((f + 60)) Return
        key $((f + 120)) Return
        f=$((f + 120))
    fi
    key $((f + 40)) Down  # from the tab row to the buttons
    key $((f + 70)) Right
    key $((f + 100)) Right # the system button
    key $((f + 130)) Return
    key $((f + 200)) Down # the first entry: save
    key $((f + 230)) Return
    local i
    for ((i = 0; i < downs; i++)); do key $((f + 300 + 20 * i)) Down; done
    key $((f + 350)) Return
    key $((f + 430)) Left # yes
    key $((f + 460)) Return
    key $((f + 540)) Backspace # closes the save dialog
}
{
    new_game_clicks 4000
    echo "4100 move 1270 710"
    save_in_slot 4400 0 hint
    key 5100 Escape # during a game it asks first
    key 5150 Return # yes: back to the title
    key 5200 Return # ends the title's intro
    key 5300 Return # the title menu
    key 5400 Down
    key 5420 Down   # "続きから経営を再開する"
    key 5450 Return # the load dialog
    key 5550 Return # slot 0
    key 5630 Left   # yes
    key 5660 Return
    save_in_slot 6000 1
} > "$WORK/input.txt"
game_data() {
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" "$@"
}
game_data --frames 6700 --input "$WORK/input.txt"
{
    key 100 Return # ends the title's intro
    key 200 Return # the title menu
    key 300 Down
    key 320 Down
    key 350 Return
    key 450 Return # slot 0
    key 530 Left
    key 560 Return
    save_in_slot 900 2
} > "$WORK/continue.txt"
game_data --frames 1500 --input "$WORK/continue.txt"
for slot in 0 1 2; do
    [ -f "$WORK/save/save$slot.dat" ] || fail "slot $slot was not written"
done
# Payload bytes (after the 81-byte envelope) that differ: only the play-time counter may.
play_time=326224
for slot in 1 2; do
    diffs=$( (cmp -l "$WORK/save/save0.dat" "$WORK/save/save$slot.dat" || true) |
        awk -v t=$play_time '$1 > 81 { o = $1 - 82; if (o < t || o > t + 3) print o }')
    [ -z "$diffs" ] || fail "slot $slot differs from slot 0 at payload offsets: $(head -5 <<<"$diffs" | tr '\n' ' ')"
    cmp -s "$WORK/save/save0.dat" "$WORK/save/save$slot.dat" && fail "slot $slot did not move the play time on"
done
echo "ok"
