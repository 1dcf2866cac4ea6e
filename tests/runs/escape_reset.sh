# Escape (and F12) run the soft reset on every frame they are held, and only then.
source "$(dirname "$0")/lib/common.bash"
cat > "$WORK/escape.txt" <<'SCRIPT'
10 keydown Escape
12 keyup Escape
20 keydown F12
21 keyup F12
SCRIPT
game --frames 40 --input "$WORK/escape.txt" --log-startup 2> "$WORK/log.txt"
resets=$(grep -c '^SceneGadget' "$WORK/log.txt" || true)
[ "$resets" = 3 ] || fail "expected 3 soft resets (Escape held for two samples, F12 for one), saw $resets"
# The start-up timing lines come first, in their fixed order.
# (The per-table lines of the loader sit between its heading and the "Data" line; two tables are
# named Event and Scene, so they are left out here.)
awk '/^Data\t/ { tables = 0; print; next } /チェック/ { tables = 1; next } !tables' "$WORK/log.txt" |
    grep -E '^(File|Data|Sound|initResource|Gadget|Graphics|Event|Scene)	' | head -8 | cut -f1 | tr '\n' ' ' > "$WORK/order.txt"
[ "$(cat "$WORK/order.txt")" = "File Data Sound initResource Gadget Graphics Event Scene " ] || fail "start-up order: $(cat "$WORK/order.txt")"
echo "ok"
