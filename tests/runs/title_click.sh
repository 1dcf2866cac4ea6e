# Clicks whose press and release fall in the same frame (a touchpad tap): one skips the intro, the
# next opens the title menu, and a third on "ゲームを終了する" ends the program on the frame after
# the title closes. A recording of the run writes them as clicks and replays the same way.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
cat > "$WORK/taps.txt" <<'SCRIPT'
0 move 640 360
20 click left
40 click left
55 move 600 505
60 click left
SCRIPT
play() {
    rm -rf "$WORK/save" "$WORK"/f*.png
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --frames 300 "$@" \
        --screenshot 63:"$WORK/f63.png" --screenshot 64:"$WORK/f64.png"
}
check_quit() {
    [ -f "$WORK/f63.png" ] || fail "$1: the program ended before frame 63"
    [ ! -f "$WORK/f64.png" ] || fail "$1: the taps did not open the menu and choose its quit entry"
}
play --input "$WORK/taps.txt" --record "$WORK/recorded.txt"
check_quit "scripted taps"
for f in 20 40 60; do
    grep -qx "$f click left" "$WORK/recorded.txt" || fail "the recording lacks the click of frame $f"
done
! grep -q "release" "$WORK/recorded.txt" || fail "a click was recorded with a separate release"
play --input "$WORK/recorded.txt"
check_quit "the replay"
echo "ok"
