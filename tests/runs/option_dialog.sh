# The option dialog from the title menu: mouse and keys change settings in memory, the right
# button writes them to save/savesys.dat, they survive a restart, and leaving otherwise (a soft
# reset with Escape) writes nothing.
source "$(dirname "$0")/lib/common.bash"

payload_int() {
    od -An -td4 -j $((81 + $2)) -N4 "$1" | tr -d ' '
}

# Title: skip the intro, open the menu, choose "オプション" (row 3).
menu_to_options() {
    cat <<'SCRIPT'
0 move 640 360
30 press left
31 release left
40 press left
41 release left
60 move 600 430
62 press left
63 release left
SCRIPT
}

{
    menu_to_options
    cat <<'SCRIPT'
80 move 1100 130
82 press left
83 release left
90 move 240 460
92 press left
93 release left
100 keydown Down
101 keyup Down
104 keydown Left
105 keyup Left
110 press right
111 release right
SCRIPT
} > "$WORK/change.txt"
game --frames 130 --input "$WORK/change.txt"
file="$WORK/save/savesys.dat"
check_envelope "$file" 28877
[ "$(payload_int "$file" 24104)" = 95 ] || fail "BGM volume $(payload_int "$file" 24104), expected 95 (click at the far right, then one step left)"
[ "$(payload_byte "$file" 27817)" = 0 ] || fail "the first message category should be off"
[ "$(payload_int "$file" 24112)" = 40 ] || fail "the SE volume changed"

# A restart keeps them: start-up reads the file and writes nothing over it.
game --frames 5
[ "$(payload_int "$file" 24104)" = 95 ] || fail "the BGM volume did not survive a restart"
[ "$(payload_byte "$file" 27817)" = 0 ] || fail "the category switch did not survive a restart"

# Changing the volume and leaving through a soft reset writes nothing.
before=$(sha256sum < "$file")
{
    menu_to_options
    cat <<'SCRIPT'
80 move 390 190
82 press left
83 release left
90 keydown Escape
91 keyup Escape
SCRIPT
} > "$WORK/escape.txt"
game --frames 120 --input "$WORK/escape.txt"
[ "$(sha256sum < "$file")" = "$before" ] || fail "leaving without the right button wrote the system save"
echo "ok"
