# The first ending, played from saves: the built-in player earns stage 1's end save, which is then
# moved to the end of stage 3 on the road to the inn on the hill (88), with the staff, the support
# rows and the till a good stage 3 would leave (see late_saves.bash). Loading it plays stages 6, 7
# and 8 to the staff roll; the good policy reaches the first ending, the same way for the same seed,
# and the careless one goes under on the artisans' road (stage 4).
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/late_saves.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
stage1_end_save

# What a good stage 3 leaves: stage 1's staff and the friends of stages 1 … 3 (rows 1, 21, 3; on
# the inn road units 2, 77, 4, 5, 65, 66), the association and the road's goals bought, the
# renovation menus its events opened (指揮, and 生産 on the artisans' road), 200,000 in the till, no
# debt, reputation 60, every unit at the level cap of 20.
STAFF="hire55 hire56 hire57 hire1 hire89 hire5 hire6 hire8 hire51"
late_save "$WORK/inn" 3 200000 0 60 20 88 122 154 163 502 flag107 own1 own21 own3 own5 own26 own27 own28 \
    hire2 hire77 hire4 hire65 hire66 $STAFF
play() {
    "$GAME" --headless --data "$DATA" --save-dir "$1" --seed "$2" --frames 600000 --autoplay \
        --autoplay-load 0 "${@:3}" 2>/dev/null | grep -v '^ファイル名'
}
stop_line() { grep '^stopped at frame ' <<<"$1" | tail -1; }

cp -r "$WORK/inn" "$WORK/good"
out=$(play "$WORK/good" 3)
echo "$out"
[[ "$(stop_line "$out")" == *"ending 1" ]] || fail "the inn road did not reach the first ending: $(stop_line "$out")"
for stage in 6 7 8; do
    grep -q "^day [0-9]* stage $stage " <<<"$out" || fail "stage $stage was not played"
done

# The same seed gives the same month again (stage 6, up to the start of stage 7).
cp -r "$WORK/inn" "$WORK/again1" && cp -r "$WORK/inn" "$WORK/again2"
first=$(play "$WORK/again1" 7 --autoplay-until stage 7)
second=$(play "$WORK/again2" 7 --autoplay-until stage 7)
[ "$first" = "$second" ] || fail "two runs with one seed differ"

late_save "$WORK/careless" 3 200000 0 60 20 87 154 163 502 flag103 flag107 own1 own21 own3 own28 own29 \
    hire65 hire66 hire68 hire69 $STAFF
out=$(play "$WORK/careless" 3 --autoplay-policy careless)
echo "$out"
[[ "$(stop_line "$out")" == *"game over"* ]] || fail "the careless shop survived: $(stop_line "$out")"
echo "ok"
