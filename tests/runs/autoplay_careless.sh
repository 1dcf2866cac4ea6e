# Balance, the way to failure: the built-in player with its careless policy spends every coin on
# the support actions and never repays; the till runs dry, the empty-till events play and the
# game ends in the game-over cover.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
out=$("$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed 12 --frames 400000 --autoplay \
    --autoplay-until stage 2 --autoplay-policy careless)
echo "$out"
last=$(grep '^stopped at frame ' <<<"$out" | tail -1)
[[ "$last" == *"game over: the game-over cover is shown" ]] || fail "the careless run did not end in game over: $last"
grep -q '^day .* money [0-9]* ' <<<"$out" || fail "no business day was played"
grep -Eq '^day .* money (0|-[0-9]+) ' <<<"$out" || fail "the till never ran dry"
echo "ok"
