# The built-in player starts a new game from the title, reads the prologue and plays stage 1 up to
# the frame limit (without stopping stuck or back at the title).
# It acts only through the input path: its recorded input, replayed without it, ends in the same
# state. The same seed gives the same run. The day lines and the last line have their format.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() {
    rm -rf "$WORK/save"
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed 5 --frames 4000 --print-digest "$@"
}
digest() { grep '^state-digest ' | cut -d' ' -f2; }

first=$(play --autoplay --record "$WORK/autoplay.txt")
echo "$first"
second=$(play --autoplay)
replayed=$(play --input "$WORK/autoplay.txt")
[ -n "$(digest <<<"$first")" ] || fail "no digest"
[ "$(digest <<<"$first")" = "$(digest <<<"$second")" ] || fail "two runs with one seed differ"
[ "$(digest <<<"$first")" = "$(digest <<<"$replayed")" ] ||
    fail "the player's recorded input, replayed, ends elsewhere: it acted outside the input path"

last=$(grep '^stopped at frame ' <<<"$first" | tail -1)
[[ "$last" =~ ^stopped\ at\ frame\ 4000,\ day\ [0-9]+,\ stage\ 1,\ turnsLeft\ [0-9]+,\ in\ [a-z\ \'/-]+:\ the\ frame\ limit\ was\ reached$ ]] ||
    fail "the player did not play stage 1 up to frame 4000: $last"
while read -r line; do
    [[ "$line" =~ ^day\ [0-9]+\ stage\ [0-9]+\ turnsLeft\ -?[0-9]+\ money\ -?[0-9]+\ debt\ [0-9]+\ sales\ -?[0-9]+\ customers\ -?[0-9]+\ reputation\ -?[0-9]+$ ]] ||
        fail "a day line out of format: $line"
done < <(grep '^day ' <<<"$first" || true)
echo "ok"
