# Screenshots of the logo and of loop frames are 1280 x 720 PNG files.
source "$(dirname "$0")/lib/common.bash"
game --frames 3 --screenshot -60:"$WORK/logo.png" --screenshot 2:"$WORK/frame2.png"
for f in logo frame2; do
    png="$WORK/$f.png"
    [ -f "$png" ] || fail "$f.png was not written"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$f.png is not a PNG"
    size=$(od -An -tu1 -j 16 -N 8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$size" = "0 0 5 0 0 0 2 208" ] || fail "$f.png is not 1280 x 720 (IHDR $size)"
done
echo "ok"
