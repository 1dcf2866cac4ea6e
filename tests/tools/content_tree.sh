#!/usr/bin/env bash
# content_tree.sh TOOL DATA_DIR: the data tree the build made is lint clean, has every table, and
# holds what the boot needs: the scene rows, the fonts and the glyph fallback.
set -u
tool=$1 data=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$("$tool" lint --data "$data" 2>&1) || fail "lint reports problems in $data:"$'\n'"$out"
"$tool" list-tables | while IFS=$'\t' read -r name capacity columns; do
    [ -f "$data/Data/gadget/$name.txt" ] || { echo "FAIL: $name.txt is missing"; exit 1; }
done || exit 1
scenes=$("$tool" dump-table Scene --data "$data" | cut -f1 | tr '\n' ' ')
[ "$scenes" = "3 4 5 7 8 10 13 15 16 20 22 23 24 33 36 37 38 50 55 57 58 62 63 64 " ] || fail "Scene rows: $scenes"
fonts=$("$tool" dump-table Font --data "$data" | cut -f1 | tr '\n' ' ')
for n in 2 3 4 5 7; do
    case " $fonts" in *" $n "*) ;; *) fail "no Font row $n" ;; esac
    [ -f "$(printf '%s/font/image_font%02d_0.png' "$data" "$n")" ] || fail "no sheet for font $n"
done
numbers=$("$tool" dump-table FontNumber --data "$data" | cut -f1 | tr '\n' ' ')
for n in 3 6 7 8; do
    case " $numbers" in *" $n "*) ;; *) fail "no FontNumber row $n" ;; esac
done
[ "$("$tool" dump-table FontCache --data "$data" | head -1)" = $'0\t31\t255\t0\t？' ] || fail "FontCache record 0 is not ？"
[ -s "$data/font/LICENSE-ipag.txt" ] || fail "the font licence is not shipped"
echo ok
