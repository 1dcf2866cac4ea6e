# Shared helpers of the whole-program runs. Each run script gets the game binary and a work folder.
set -euo pipefail
GAME="$1"
WORK="$2"
rm -rf "$WORK"
# An empty data tree: the table folder is what makes a folder a data tree.
mkdir -p "$WORK/data/Data/gadget" "$WORK/save"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the game headless on the work folder; extra arguments are passed on.
game() {
    "$GAME" --headless --data "$WORK/data" --save-dir "$WORK/save" "$@"
}

# Input lines that skip the title's intro, choose "最初から" and then click every 20 frames up to
# frame $1, through the opening pages and the prologue's messages.
new_game_clicks() {
    echo "0 move 640 360"
    echo "20 press left"
    echo "21 release left"
    echo "40 press left"
    echo "41 release left"
    echo "55 move 600 284"
    echo "60 press left"
    echo "61 release left"
    local f
    for ((f = 150; f < $1; f += 20)); do
        echo "$f press left"
        echo "$((f + 1)) release left"
    done
}

# Input lines that press and release key $2 at frame $1.
key() {
    echo "$1 keydown $2"
    echo "$(($1 + 1)) keyup $2"
}

# The byte at a payload offset of a save file, as a decimal number.
payload_byte() {
    od -An -tu1 -j $((81 + $2)) -N1 "$1" | tr -d ' '
}

# Checks the envelope: tag, digest length, digest of the payload, payload length.
check_envelope() {
    local file="$1" expected_size="$2"
    [ -f "$file" ] || fail "$file is missing"
    [ "$(stat -c %s "$file")" = "$expected_size" ] || fail "$file has size $(stat -c %s "$file"), expected $expected_size"
    [ "$(head -c 9 "$file")" = "KV7.01.00" ] || fail "$file has a wrong tag"
    local stored actual
    stored=$(dd if="$file" bs=1 skip=13 count=64 status=none)
    actual=$(tail -c +82 "$file" | sha256sum | cut -d' ' -f1)
    [ "$stored" = "$actual" ] || fail "$file: stored digest $stored, payload digest $actual"
}
