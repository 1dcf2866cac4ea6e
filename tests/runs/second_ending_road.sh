# The second ending, played from a save: the built-in player earns stage 1's end save, which is then
# moved to the end of stage 6 on the long road (88, with the night market's stake 444 paid), with the
# staff, the support rows, the renovation menus of 指揮 and 開発 and a till of 200,000 without debt,
# reputation 90 (see late_saves.bash). Loading it plays
# stages 9, 10, 11 (the showpiece stall with シグレ) and 12 to the staff roll: the good policy reaches
# the second ending, the careless one goes under.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/late_saves.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
stage1_end_save

late_save "$WORK/hill" 6 200000 0 90 20 88 444 122 154 163 502 570 129 571 flag107 flag108 \
    own1 own3 own5 own21 own26 own27 own28 own42 \
    hire1 hire2 hire4 hire5 hire6 hire8 hire51 hire55 hire56 hire57 hire65 hire66 hire77 hire89
play() {
    "$GAME" --headless --data "$DATA" --save-dir "$1" --seed "$2" --frames 800000 --autoplay \
        --autoplay-load 0 "${@:3}" 2>/dev/null | grep -v '^ファイル名'
}
stop_line() { grep '^stopped at frame ' <<<"$1" | tail -1; }

cp -r "$WORK/hill" "$WORK/good"
out=$(play "$WORK/good" 3)
echo "$out"
[[ "$(stop_line "$out")" == *"ending 2" ]] || fail "the long road did not reach the second ending: $(stop_line "$out")"
for stage in 9 10 11 12; do
    grep -q "^day [0-9]* stage $stage " <<<"$out" || fail "stage $stage was not played"
done

cp -r "$WORK/hill" "$WORK/careless"
out=$(play "$WORK/careless" 3 --autoplay-policy careless)
echo "$out"
[[ "$(stop_line "$out")" == *"game over"* ]] || fail "the careless shop survived: $(stop_line "$out")"
echo "ok"
