#!/usr/bin/env bash
# content_build.sh TOOL CONTENT_DIR SOURCE_DIR WORK_DIR: the content pack (without pictures and sounds)
# builds into a complete tree, the same sources give the same bytes, and a second run writes nothing.
set -u
tool=$1 content=$2 sources=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
build() { "$tool" build --content "$content" --sources "$sources" --data "$work/$1" --cache "$work/$1-cache" --no-art; }

out=$(build a) || fail "the build failed: $out"
build b > /dev/null || fail "the second build failed"
diff -r "$work/a" "$work/b" > /dev/null || fail "two builds from the same sources differ"
again=$(build a) || fail "the rebuild failed"
case "$again" in *" 0 files written"*) ;; *) fail "a rebuild without changes wrote files: $again" ;; esac

tables=$(ls "$work/a/Data/gadget" | wc -l)
[ "$tables" -eq 89 ] || fail "$tables table files instead of 89"
# Shift-JIS with CR LF: every line of every built file ends in CR LF.
for f in "$work"/a/Data/gadget/*.txt "$work"/a/Data/event/*.txt; do
    if LC_ALL=C grep -q $'[^\r]$' "$f"; then fail "$f has a line without CR LF"; fi
done
# Record 0 of the glyph catalogue is the fallback "？" (U+FF1F: low byte 31, high byte 255).
LC_ALL=C grep -q $'^0\t31\t255\t0\t\x81\x48\r$' "$work/a/Data/gadget/FontCache.txt" || fail "FontCache record 0 is not the fallback"
# Each Font and FontNumber row has its sheet.
for n in $(LC_ALL=C grep -v $'^\t' "$work/a/Data/gadget/Font.txt" | cut -f1); do
    f=$(printf '%s/a/font/image_font%02d_0.png' "$work" "$n")
    [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "no PNG sheet for font $n"
done
for n in $(LC_ALL=C grep -v $'^\t' "$work/a/Data/gadget/FontNumber.txt" | cut -f1); do
    f=$(printf '%s/a/font/image_number_%02d.png' "$work" "$n")
    [ -s "$f" ] || fail "no sheet for number font $n"
done
echo ok
