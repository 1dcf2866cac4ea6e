# A returning player (the prologue was seen in an earlier game) who declines the carry-over:
# exactly the carry-over regions of save/savesys.dat are erased; the achievements, the kept
# flags, the event-read flags and the settings stay. Skipping the prologue then goes straight
# to the main scene.
# Needs the built content pack (not made by the sanitizer build).
source "$(dirname "$0")/lib/common.bash"
DATA="$(dirname "$GAME")/data"
[ -d "$DATA/Data/gadget" ] || fail "no built content in $DATA"
play() { "$GAME" --headless --seed 7 --data "$DATA" --save-dir "$WORK/save" "$@"; }

# "最初から" on the menu; the carry-over question is declined with a right click; the prologue
# question is answered "yes" with the wheel (the cursor goes to "はい") and a click.
cat > "$WORK/returning.txt" <<'SCRIPT'
0 move 640 360
20 press left
21 release left
40 press left
41 release left
55 move 600 284
60 press left
61 release left
120 press right
121 release right
150 wheel 1
160 press left
161 release left
SCRIPT

# Prepares savesys.dat from the defaults the game wrote: the regions get recognisable bytes and
# the prologue is marked as seen. $1: 0 = carry-over regions zero (the control run), 1 = filled.
prepare() {
    rm -rf "$WORK/save" && mkdir -p "$WORK/save"
    play --frames 1
    python3 - "$WORK/save/savesys.dat" "$1" <<'PY'
import hashlib, struct, sys
path, filled = sys.argv[1], sys.argv[2] == "1"
raw = open(path, "rb").read()
payload = bytearray(raw[81:])
def fill(start, size, value):
    payload[start:start + size] = bytes([value]) * size
# Carried over (erased when declined): the unit records, flags, materials, values, levels.
for start, size in ((4, 20400), (20704, 300), (21004, 250), (21254, 200), (21556, 40), (21596, 200)):
    fill(start, size, 0x5A if filled else 0)
# Kept: achievements, kept flags, event-read flags; a few settings away from their defaults.
fill(20404, 300, 0x33)
fill(21454, 100, 0x44)
fill(21796, 2000, 0x01)
struct.pack_into("<i", payload, 23936, 2)   # game speed
struct.pack_into("<i", payload, 24104, 77)  # music volume
payload[27816] = 1                          # a game was started before
digest = hashlib.sha256(payload).hexdigest().encode()
open(path, "wb").write(raw[:13] + digest + raw[77:81] + bytes(payload))
PY
    check_envelope "$WORK/save/savesys.dat" 28877
    cp "$WORK/save/savesys.dat" "$WORK/before.dat"
}

prepare 0
play --frames 260 --input "$WORK/returning.txt"
cp "$WORK/save/savesys.dat" "$WORK/control.dat"

prepare 1
play --frames 260 --input "$WORK/returning.txt" --screenshot 259:"$WORK/main.png"
check_envelope "$WORK/save/savesys.dat" 28877
[ -f "$WORK/main.png" ] || fail "the program did not run on in the main scene"

python3 - "$WORK/before.dat" "$WORK/save/savesys.dat" "$WORK/control.dat" <<'PY' || fail "carry-over regions"
import struct, sys
before, after, control = (open(p, "rb").read()[81:] for p in sys.argv[1:])
erased = [(4, 20400), (20704, 300), (21004, 250), (21254, 200), (21556, 40), (21596, 200)]
counters = {23844: "play time", 24148: "games started"}
problems = []
def region_of(offset):
    return next((r for r in erased if r[0] <= offset < r[0] + r[1]), None)
for offset in range(len(before)):
    if region_of(offset):
        # Erased, then filled again only by what a new game writes into a blank region.
        if after[offset] != control[offset]:
            problems.append(f"byte {offset} of a carry-over region is {after[offset]}, a blank start gives {control[offset]}")
    elif any(o <= offset < o + 4 for o in counters):
        continue
    elif after[offset] != before[offset] and after[offset] != control[offset]:
        problems.append(f"kept byte {offset} changed from {before[offset]} to {after[offset]}")
if struct.unpack_from("<i", after, 24148)[0] != struct.unpack_from("<i", before, 24148)[0] + 1:
    problems.append("the game was not counted")
if any(after[o] == 0x5A for r in erased for o in range(r[0], r[0] + r[1]) if control[o] != 0x5A):
    problems.append("a carried-over byte survived")
for p in problems[:10]:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
# The prologue was skipped: it was not started again in this game.
[ "$(payload_byte "$WORK/save/savesys.dat" 22242)" = 1 ] || fail "the prologue mark was lost"
echo "ok"
