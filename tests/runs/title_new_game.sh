# A first game: "最初から" on the title menu asks nothing (the prologue was never seen), plays
# the opening picture story, starts the prologue, counts the game and hands over to the main
# scene.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() { "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" "$@"; }
{
    new_game_clicks 4000 # a click while an opening page holds ends its hold
} > "$WORK/new.txt"

# While the opening pages run the start scene waits behind them: nothing is counted yet.
play --frames 300 --input "$WORK/new.txt" --screenshot 200:"$WORK/opening.png"
sys="$WORK/save/savesys.dat"
check_envelope "$sys" 28877
[ "$(payload_byte "$sys" 24148)" = 0 ] || fail "the game was counted before the opening ended"
[ -f "$WORK/opening.png" ] || fail "no opening page was shown"

rm -rf "$WORK/save" && mkdir -p "$WORK/save"
play --frames 4000 --input "$WORK/new.txt" --screenshot 3999:"$WORK/main.png"
check_envelope "$sys" 28877
[ "$(payload_byte "$sys" 24148)" = 1 ] || fail "games started: $(payload_byte "$sys" 24148), expected 1"
[ "$(payload_byte "$sys" 27816)" = 1 ] || fail "the first-game byte was not set"
[ "$(payload_byte "$sys" 22242)" = 1 ] || fail "the prologue (event 446) was not started"
# The title has closed: the main scene alone keeps the program running to the last frame.
[ -f "$WORK/main.png" ] || fail "the program did not run on in the main scene"
echo "ok"
