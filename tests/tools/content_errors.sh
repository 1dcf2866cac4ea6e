#!/usr/bin/env bash
# content_errors.sh TOOL CONTENT_DIR WORK_DIR: authoring mistakes stop the build with the file, the
# line and what is wrong, and a catalogue beyond 3000 characters names the ones that do not fit.
set -u
tool=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work/src"
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" "$work/content"
c="$work/content"
build() { "$tool" build --content "$c" --sources "$work/src" --data "$work/data" --cache "$work/cache" --no-art 2>&1; }

printf '60\t0\t0\t0\t3\t8\n' >> "$c/tables/Scene.tsv"                 # a column short
printf '61\t0\t0\t0\t3\t8\t\n' >> "$c/tables/Scene.tsv"               # the last column empty
printf '119\t1\t0\t5\t0\t0\t0\t80\n' >> "$c/tables/SoundSe.tsv"        # a run-time column not 0
printf '117\t1\t0\t0\t0\t0\tx\t80\n' >> "$c/tables/SoundSe.tsv"        # text in an integer column
printf '116\t1\t0\t0\t0\t0\t0\t80\n' >> "$c/tables/SoundSe.tsv"
printf '116\t1\t0\t0\t0\t0\t0\t80\n' >> "$c/tables/SoundSe.tsv"        # the same index again
printf '120\t1\t0\t0\t0\t0\t0\t80\n' >> "$c/tables/SoundSe.tsv"        # beyond the capacity
printf '1\t0\t0\t0\t0\t\xf0\x9f\x98\x80\n' >> "$c/tables/Navigation.tsv" # no Shift-JIS code
sed -i '1s/^\tindex/\tnumber/' "$c/tables/Stage.tsv"                   # a header that does not match
long=$(printf 'あ%.0s' $(seq 1 130))
printf '\t\n1\t1\tMSG\t\t0\t0\t0\t0\t0\t%s\t0\t0\t0\n' "$long" > "$c/events/zz.txt"
printf '2\t1\tMSG\t\t0\t0\t0\t0\t0\tx\t0\t0\n' >> "$c/events/zz.txt"
printf '3\t1\tMESSAGE\t\t0\t0\t0\t0\t0\tx\t0\t0\t0\n' >> "$c/events/zz.txt"
printf '2000\t1\tMSG\t\t0\t0\t0\t28\t0\tx\t0\t0\t0\n' >> "$c/events/zz.txt"
printf '4\t1\tSE\tloud\t0\t0\t0\t0\t0\tx\t0\t0\t0\n' >> "$c/events/zz.txt"

out=$(build)
rc=$?
[ $rc -eq 1 ] || fail "exit $rc, expected 1; output: $out"
scene=$(wc -l < "$c/tables/Scene.tsv")
se=$(wc -l < "$c/tables/SoundSe.tsv")
nav=$(wc -l < "$c/tables/Navigation.tsv")
for expected in \
    "content/tables/Scene.tsv:$((scene - 1)): 6 fields, but Scene has 7 columns" \
    "content/tables/Scene.tsv:$scene: the last column is empty" \
    "content/tables/SoundSe.tsv:$((se - 4)): column 3 (handle=0) is filled by the game at run time and must be 0, not \"5\"" \
    "content/tables/SoundSe.tsv:$((se - 3)): column 6 (col6) must be an integer, not \"x\"" \
    "content/tables/SoundSe.tsv:$((se - 1)): index 116 is given twice (first at content/tables/SoundSe.tsv:$((se - 2)))" \
    "content/tables/SoundSe.tsv:$se: index 120 is outside 0 … 119" \
    "content/tables/Navigation.tsv:$nav: \"😀\" (U+1F600) has no Shift-JIS (CP932) code" \
    "content/tables/Stage.tsv:1: the header does not match the columns of Stage" \
    "content/events/zz.txt:2: the line is 285 bytes in Shift-JIS; the game reads at most 255" \
    "content/events/zz.txt:3: 12 columns; a script line has exactly 13" \
    "content/events/zz.txt:4: unknown command \"MESSAGE\"" \
    "content/events/zz.txt:5: event number 2000 is outside 1 … 1999" \
    "content/events/zz.txt:5: face 28 is not a drawable face" \
    "content/events/zz.txt:6: SE needs a number as its argument, not \"loud\""; do
    case "$out" in *"$expected"*) ;; *) fail "missing: $expected"$'\n'"got:"$'\n'"$out" ;; esac
done
[ ! -e "$work/cache/content-outputs.tsv" ] || fail "a failed build recorded its outputs"

# More characters than the catalogue holds: the build names those that do not fit.
rm -rf "$c" && cp -r "$content" "$c"
python3 - "$c/tables/Voice.tsv" <<'PY'
import sys
chars = []
for code in range(0x4E00, 0xA000):
    try:
        chr(code).encode('cp932')
        chars.append(chr(code))
    except UnicodeEncodeError:
        pass
chars = chars[:3200]
with open(sys.argv[1], 'a', encoding='utf-8') as f:
    for row, start in enumerate(range(0, len(chars), 400)):
        f.write('%d\t0\t0\t0\t0\t0\t%s\n' % (row + 1, ''.join(chars[start:start + 400])))
PY
out=$(build)
rc=$?
[ $rc -eq 1 ] || fail "an overfull catalogue: exit $rc, expected 1"
case "$out" in
*"the glyph catalogue (FontCache) holds 3000 characters, but the texts use "*"; these do not fit: U+"*) ;;
*) fail "no message naming the characters that do not fit: $out" ;;
esac
echo ok
