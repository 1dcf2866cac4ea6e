# Holding F6 flips the mute setting once every 60 frames, writing a valid system save each time.
source "$(dirname "$0")/lib/common.bash"
cat > "$WORK/hold-f6.txt" <<'SCRIPT'
# F6 goes down at the end of frame 0, so frame 1 is the first to see it
0 keydown F6
SCRIPT
for frames in 1 2 61 62 121 122; do
    rm -f "$WORK/save/savesys.dat"
    game --frames "$frames" --input "$WORK/hold-f6.txt"
    check_envelope "$WORK/save/savesys.dat" 28877
    echo "frames $frames: muteAll $(payload_byte "$WORK/save/savesys.dat" 27803)"
    case $frames in
        1) want=0 ;;   # written at start-up with the defaults, not muted
        2|61) want=1 ;;
        62|121) want=0 ;;
        122) want=1 ;;
    esac
    [ "$(payload_byte "$WORK/save/savesys.dat" 27803)" = "$want" ] || fail "after $frames frames muteAll should be $want"
done
echo "ok"
