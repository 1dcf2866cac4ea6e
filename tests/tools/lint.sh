#!/usr/bin/env bash
# lint.sh TOOL WORK_DIR: a data root with every table file empty is clean; problems are reported
# with file and line, and make the exit code 1.
set -u
tool=$1 work=$2
rm -rf "$work"
mkdir -p "$work/Data/gadget"
gadget="$work/Data/gadget"
"$tool" list-tables | while IFS=$'\t' read -r name capacity columns; do : > "$gadget/$name.txt"; done

out=$("$tool" lint --data "$work" 2>/dev/null)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
    echo "a root of empty tables should be clean, got exit $rc:"
    echo "$out"
    exit 1
fi

# Shift-JIS with CR LF, as the game's files are.
printf '\tindex\tkeepImages\tcol2\tcol3\timageGroup\tfadeOutFrames\tfadeInFrames\r\n' > "$gadget/Scene.txt"
printf '70\t1\t0\t0\t3\t10\t10\r\n' >> "$gadget/Scene.txt"
printf '3\t1\r\n' >> "$gadget/Scene.txt"
printf '4\t1\t0\t0\t3\t10\t\r\n' >> "$gadget/Scene.txt"
printf '1\t0\t0\t5\t0\t0\t0\t0\t0\t0\t0\t0\t\x95\x5c\tx\r\n' > "$gadget/Image.txt"
printf '2\t1\t\x80bad\r\n' > "$gadget/Direct.txt"
rm "$gadget/Voice.txt"

out=$("$tool" lint --data "$work" 2>/dev/null)
rc=$?
expected="$work/Data/gadget/Direct.txt:1: column 2 (col2): text is not valid Shift-JIS (code page 932): \"\\xEF\\xBF\\xBDbad\"
$work/Data/gadget/Image.txt:1: column 3 (handle) is filled by the game at run time and must be 0, not \"5\"
$work/Data/gadget/Scene.txt:2: index 70 is outside 0..69: the line is ignored
$work/Data/gadget/Scene.txt:3: 2 fields where the table has 7 columns: columns 2..6 keep their defaults
$work/Data/gadget/Voice.txt: file missing: the table stays empty
$work/Data/gadget/FontCache.txt: no glyph at all: every text would be drawn with nothing
$work/Data/gadget/Image.txt:1: record 1: is in image group 0, which no scene of the game loads on purpose"
expected=$(printf '%b' "$expected")
if [ $rc -ne 1 ] || [ "$out" != "$expected" ]; then
    echo "lint: exit $rc (expected 1), output differs:"
    diff <(echo "$out") <(echo "$expected")
    exit 1
fi
