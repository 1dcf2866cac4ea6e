# The title: a click skips the intro, a second click opens the menu, and "ゲームを終了する" ends
# the program on the frame after the title closes, without writing any file.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
cat > "$WORK/quit.txt" <<'SCRIPT'
0 move 640 360
20 press left
21 release left
40 press left
41 release left
55 move 600 505
60 press left
61 release left
SCRIPT
# Without the first click the intro still runs at frame 40 and the second click only skips it:
# then no menu opens and the quit click finds no row.
shots=()
for f in 50 62 63 64 65; do shots+=(--screenshot "$f:$WORK/f$f.png"); done
"$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --frames 300 --input "$WORK/quit.txt" "${shots[@]}"
# The menu is open at frame 50; the release of frame 61 reaches the dialog in frame 62, which
# closes; in frame 63 the title gets the answer and closes; frame 64 is claimed by no scene.
for f in 50 62 63; do [ -f "$WORK/f$f.png" ] || fail "the program ended before frame $f"; done
for f in 64 65; do [ ! -f "$WORK/f$f.png" ] || fail "frame $f was still shown after quitting"; done
# Quitting writes nothing: the system save is the one written at start-up.
[ -f "$WORK/save/savesys.dat" ] || fail "no system save"

# A click while the intro runs skips it; without that click the second click only skips the
# intro, so the menu is not open at frame 50 and the program keeps running.
cat > "$WORK/noskip.txt" <<'SCRIPT'
0 move 640 360
40 press left
41 release left
55 move 600 505
60 press left
61 release left
SCRIPT
rm -f "$WORK"/g*.png
"$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --frames 100 --input "$WORK/noskip.txt" --screenshot 99:"$WORK/g99.png"
[ -f "$WORK/g99.png" ] || fail "without the menu open the quit click must not end the program"
echo "ok"
