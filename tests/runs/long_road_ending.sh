# The long road's last two months, played from saves: the built-in player earns stage 1's end save,
# which is then moved to a late day of a later stage (the stage, the day, the till, the department
# menus a long game has opened and a few seen events are set in the record; everything else is stage
# 1's shop). Stage 11 without its goal (no シグレ for the showpiece stall, 1,000,000 in the till for
# market rights of 500,000,000) ends the game with 323. Stage 12: the last day ends with the staff
# roll and the epilogue, and the title is back with the second ending, the same for the same seed. A
# shop on its last warning (197) that the 北辰商会 came for (380) loses the shop instead (196).
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"

"$GAME" --headless --data "$DATA" --save-dir "$WORK/save" --seed 11 --frames 400000 --autoplay \
    --autoplay-until stage 2 >/dev/null
[ -f "$WORK/save/save0.dat" ] || fail "stage 1 left no save"

# at SLOT_DIR STAGE DAYS_LEFT MONEY SEEN...: a save folder whose slot 0 is a day of STAGE on the long
# road with DAYS_LEFT more days to come.
at() {
    local dir="$1" stage="$2" left="$3" money="$4"
    shift 4
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$WORK/save/savesys.dat" "$WORK/save/savesysReaded.dat" "$dir/"
    python3 - "$WORK/save/save0.dat" "$dir/save0.dat" "$stage" "$left" "$money" "$@" <<'PY'
import hashlib, struct, sys
src, dst, stage, left, money = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
b = bytearray(open(src, "rb").read())
payload = 81
# GameState offsets: money, debt, stage, turnsLeft, dayClock, turnEndStep (the save was written
# at the end of stage 1, in the middle of the turn end: the day starts over); eventSeen (2000 bytes).
for offset, value in ((279004, money), (279008, 0), (279012, stage), (279016, left), (279020, 99), (279036, 0)):
    struct.pack_into("<i", b, payload + offset, value)
# The department menus (flags 100 … 108 of the eventFlags, the record's last 1000 bytes).
for flag in range(100, 109):
    b[len(b) - 1000 + flag] = 1
for event in [86, 88, 444] + [int(e) for e in sys.argv[6:] if not e.startswith("hire")]:
    b[payload + 291464 + event] = 1
# "hireN": unit N on standby (UnitState records of 1860 bytes from offset 4; bumon at 904, known at 920).
for unit in [int(e[4:]) for e in sys.argv[6:] if e.startswith("hire")]:
    struct.pack_into("<i", b, payload + 4 + unit * 1860 + 904, 10)
    struct.pack_into("<i", b, payload + 4 + unit * 1860 + 920, 1)
b[13:77] = hashlib.sha256(bytes(b[payload:])).hexdigest().encode()
open(dst, "wb").write(b)
PY
}
play() {
    "$GAME" --headless --data "$DATA" --save-dir "$1" --seed "$2" --frames 200000 --autoplay --autoplay-load 0 "${@:3}"
}
stop_line() { grep '^stopped at frame ' <<<"$1" | tail -1; }

at "$WORK/poor" 11 1 1000000 411
out=$(play "$WORK/poor" 3 --autoplay-until stage 12)
echo "$out"
[[ "$(stop_line "$out")" == *"game over"* ]] || fail "stage 11 passed without the market rights: $(stop_line "$out")"

at "$WORK/s12" 12 0 5000000 412
out=$(play "$WORK/s12" 7)
echo "$out"
[[ "$(stop_line "$out")" == *"ending 2" ]] || fail "stage 12 did not end the story: $(stop_line "$out")"
at "$WORK/s12" 12 0 5000000 412
again=$(play "$WORK/s12" 7)
[ "$out" = "$again" ] || fail "two runs with one seed differ"

at "$WORK/lost" 12 0 5000000 412 197 380
out=$(play "$WORK/lost" 7)
echo "$out"
[[ "$(stop_line "$out")" == *"game over"* ]] || fail "the bought-out shop was not lost: $(stop_line "$out")"
echo "ok"
