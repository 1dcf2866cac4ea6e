# Saves at the threshold of a later stage, made from stage 1's end save (slot 0 of $WORK/save, which
# the built-in player writes at the stage-end save dialog). Sourced after common.bash.
#
# late_save DIR FROM_STAGE MONEY DEBT REPUTATION LEVEL [ITEM ...]
#   DIR gets the system save, the read flags and a slot 0 that stands in the middle of the turn end
#   of FROM_STAGE's last day, just after its save dialog: loading it advances to the next stage on
#   the road the seen events name (3 → 4 with 87, 5 with 86, 6 with 88; 6 → 9 with 88 and 444) and
#   plays that stage from its opening.
#   ITEM: a number is a seen event; flagN raises event flag N (the renovation menus of the
#   departments are flags 100 … 108); hireN puts unit N on standby; ownN marks support row N
#   bought; capD=N sets department D's level cap. Every hired unit (those of stage 1 too) is set to
#   LEVEL.
late_save() {
    local dir="$1" from="$2" money="$3" debt="$4" reputation="$5" level="$6"
    shift 6
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$WORK/save/savesys.dat" "$WORK/save/savesysReaded.dat" "$dir/"
    python3 - "$WORK/save/save0.dat" "$dir/save0.dat" "$from" "$money" "$debt" "$reputation" "$level" "$@" <<'PY'
import hashlib, struct, sys
src, dst = sys.argv[1], sys.argv[2]
stage, money, debt, reputation, level = (int(v) for v in sys.argv[3:8])
items = sys.argv[8:]
b = bytearray(open(src, "rb").read())
P = 81                        # the payload follows the envelope
UNIT, UNITS = 4, 150          # UnitState records of 1860 bytes
LEVEL, BUMON, KNOWN = 860, 904, 920
GAME = 279004                 # money, debt, stage, turnsLeft, dayClock, …, turnEndStep at +32
BUMONS = 280624               # BumonState records of 444 bytes, levelCap at 176
SEEN, OWNED = 291464, 294108
for offset, value in ((0, money), (4, debt), (8, stage), (12, 0), (16, 0), (32, 5), (40, reputation)):
    struct.pack_into("<i", b, P + GAME + offset, value)
for item in items:
    if item.startswith("flag"):  # eventFlags, the record's last 1000 bytes
        b[len(b) - 1000 + int(item[4:])] = 1
    elif item.startswith("hire"):
        unit = int(item[4:])
        struct.pack_into("<i", b, P + UNIT + unit * 1860 + BUMON, 10)
        struct.pack_into("<i", b, P + UNIT + unit * 1860 + KNOWN, 1)
    elif item.startswith("own"):
        b[P + OWNED + int(item[3:])] = 1
    elif item.startswith("cap"):
        d, cap = item[3:].split("=")
        struct.pack_into("<i", b, P + BUMONS + int(d) * 444 + 176, int(cap))
    else:
        b[P + SEEN + int(item)] = 1
for unit in range(1, UNITS):
    (bumon,) = struct.unpack_from("<i", b, P + UNIT + unit * 1860 + BUMON)
    if 1 <= bumon <= 10:
        struct.pack_into("<i", b, P + UNIT + unit * 1860 + LEVEL, level)
b[13:77] = hashlib.sha256(bytes(b[P:])).hexdigest().encode()
open(dst, "wb").write(b)
PY
}

# Stage 1's end save in $WORK/save (the built-in player, seed 11).
stage1_end_save() {
    local data
    data="$(dirname "$GAME")/data"
    "$GAME" --headless --data "$data" --save-dir "$WORK/save" --seed 11 --frames 400000 --autoplay \
        --autoplay-until stage 2 >/dev/null
    [ -f "$WORK/save/save0.dat" ] || fail "stage 1 left no save"
}
