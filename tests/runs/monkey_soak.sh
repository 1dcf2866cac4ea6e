# Random input for 50,000 frames over every screen it reaches, from a fresh save folder: no crash,
# no frame over a second, every save file the game writes loads, the system save stays. The
# recording of the start of a run replays to the same state. On the built content when there is
# some (beside the game, or where NUBERUKA_CONTENT_DATA points), else on the empty data tree.
# NUBERUKA_MONKEY_SEED=N and NUBERUKA_MONKEY_FRAMES=N run another seed or length.
source "$(dirname "$0")/lib/common.bash"
DATA="${NUBERUKA_CONTENT_DATA:-$(dirname "$GAME")/data}"
[ -d "$DATA/Data/gadget" ] || DATA="$WORK/data"
SEED="${NUBERUKA_MONKEY_SEED:-20261214}"
FRAMES="${NUBERUKA_MONKEY_FRAMES:-50000}"
soak() {
    "$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed "$SEED" "$@"
}

set +e
out=$(soak --monkey --frames "$FRAMES" 2>"$WORK/stderr.txt")
rc=$?
set -e
cat "$WORK/stderr.txt" >&2
[ "$rc" = 0 ] || fail "the soak with seed $SEED failed (exit $rc): $(grep -m1 FAIL "$WORK/stderr.txt" || true)"
grep -q "^soak: $FRAMES frames, .*: ok$" <<<"$out" || fail "no soak summary: $out"
echo "$out"
# On the content the monkey gets past the title into a game: the shop (scene 7) took input.
if [ "$DATA" != "$WORK/data" ]; then
    grep -Eq "scenes that took input ([0-9]+,)*7," <<<"$out" || fail "the monkey never reached the shop"
fi

# The same seed gives the same input, and its recording replays to the same state.
digest() { grep '^state-digest ' | cut -d' ' -f2; }
rm -rf "$WORK/save"
a=$(soak --monkey --frames 3000 --record "$WORK/monkey.txt" --print-digest | digest)
rm -rf "$WORK/save"
b=$(soak --soak --input "$WORK/monkey.txt" --frames 3000 --print-digest | digest)
[ -n "$a" ] && [ "$a" = "$b" ] || fail "the replay of the monkey's recording differs: $a / $b"
echo "ok"
