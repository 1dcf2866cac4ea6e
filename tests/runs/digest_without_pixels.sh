# A headless run without screenshots draws no pixels; one with screenshots draws them. The game
# itself must not tell the difference: the same seeded script ends in one state digest either way.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() { "$GAME" --headless --data "$DATA" --seed 11 --frames 420 --input "$WORK/walk.txt" --print-digest "$@"; }
digest() { grep '^state-digest ' | cut -d' ' -f2; }
# Through the title's intro and menu into a new game, whose opening cover captures the screen.
new_game_clicks 420 > "$WORK/walk.txt"

mkdir -p "$WORK/plain" "$WORK/pictured"
plain=$(play --save-dir "$WORK/plain" | digest)
pictured=$(play --save-dir "$WORK/pictured" --screenshot 50:"$WORK/menu.png" --screenshot 300:"$WORK/opening.png" | digest)
[ -n "$plain" ] || fail "no digest printed"
[ -f "$WORK/menu.png" ] && [ -f "$WORK/opening.png" ] || fail "the run with screenshots drew no pictures"
[ "$plain" = "$pictured" ] || fail "drawing pixels changed the state: $plain / $pictured"
cmp -s "$WORK/plain/savesys.dat" "$WORK/pictured/savesys.dat" || fail "drawing pixels changed the system save"
echo "ok"
