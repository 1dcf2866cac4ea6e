# The same seed and the same input give the same run; a recorded run replays to the same state.
source "$(dirname "$0")/lib/common.bash"
cat > "$WORK/input.txt" <<'SCRIPT'
3 move 640 360
4 press left
5 release left
7 wheel 2
9 keydown Space
11 keyup Space
15 pad 10
16 pad 0
25 keydown F6
26 keyup F6
SCRIPT
digest() { grep '^state-digest ' | cut -d' ' -f2; }
a=$(game --seed 7 --frames 90 --input "$WORK/input.txt" --record "$WORK/recorded.txt" --print-digest | digest)
rm -rf "$WORK/save"
b=$(game --seed 7 --frames 90 --input "$WORK/input.txt" --print-digest | digest)
rm -rf "$WORK/save"
c=$(game --seed 7 --frames 90 --input "$WORK/recorded.txt" --print-digest | digest)
[ -n "$a" ] || fail "no digest printed"
[ "$a" = "$b" ] || fail "two runs of one script differ: $a / $b"
[ "$a" = "$c" ] || fail "the replay of the recording differs: $a / $c"
grep -q '^9 keydown Space$' "$WORK/recorded.txt" || fail "the recording lacks the Space key"
echo "ok"
