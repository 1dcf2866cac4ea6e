# A missing, damaged or foreign system save is replaced with the defaults at start-up; a file
# that was there is kept as savesys.dat.bad (achievements and carry-over can still be recovered).
source "$(dirname "$0")/lib/common.bash"
check_defaults() {
    check_envelope "$WORK/save/savesys.dat" 28877
    [ "$(payload_byte "$WORK/save/savesys.dat" 24104)" = 40 ] || fail "BGM volume is not 40"
    [ "$(payload_byte "$WORK/save/savesys.dat" 24112)" = 40 ] || fail "SE volume is not 40"
    [ "$(payload_byte "$WORK/save/savesys.dat" 27803)" = 0 ] || fail "muted"
    [ "$(payload_byte "$WORK/save/savesys.dat" 27802)" = 0 ] || fail "full screen"
    check_envelope "$WORK/save/savesysReaded.dat" 882
}
# Starts the game on the damaged file and checks that the file was kept byte for byte.
start_on_damaged() {
    cp "$WORK/save/savesys.dat" "$WORK/damaged"
    game --frames 1
    cmp -s "$WORK/save/savesys.dat.bad" "$WORK/damaged" || fail "the unreadable file was not kept as .bad"
}
game --frames 1
check_defaults
[ ! -e "$WORK/save/savesys.dat.bad" ] || fail "a missing file left a .bad behind"
# One changed payload byte.
printf '\x01' | dd of="$WORK/save/savesys.dat" bs=1 seek=$((81 + 24104)) conv=notrunc status=none
start_on_damaged
check_defaults
# Truncated, then garbage.
head -c 100 "$WORK/save/savesys.dat" > "$WORK/cut" && mv "$WORK/cut" "$WORK/save/savesys.dat"
start_on_damaged
check_defaults
head -c 30000 /dev/urandom > "$WORK/save/savesys.dat"
start_on_damaged
check_defaults
echo "ok"
