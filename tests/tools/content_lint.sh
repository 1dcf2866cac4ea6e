#!/usr/bin/env bash
# content_lint.sh LINT_TOOL CONTENT_TOOL WORK_DIR: nuberuka-tool lint checks the tree as a whole:
# references, event scripts, glyphs, image groups, printf formats and volumes.
set -u
lint=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work/src"
fail() { echo "FAIL: $*"; exit 1; }
"$content" fix-headers --content "$work/content" > /dev/null || fail "fix-headers failed"
mkdir -p "$work/content/events"
"$content" build --content "$work/content" --sources "$work/src" --data "$work/data" --cache "$work/cache" --no-art \
    > /dev/null || fail "the empty pack does not build"
out=$("$lint" lint --data "$work/data" 2>&1)
[ $? -eq 0 ] || fail "an empty pack should lint clean: $out"

# row TABLE INDEX [COLUMN=VALUE ...]: appends a record in Shift-JIS with CR LF; the other columns
# hold 0, or "-" for texts.
row() {
    python3 - "$lint" "$work/data/Data/gadget" "$@" <<'PY'
import subprocess, sys
tool, folder, table, index = sys.argv[1:5]
values = dict(a.split('=', 1) for a in sys.argv[5:])
columns = subprocess.run([tool, 'describe-table', table], capture_output=True, text=True, check=True).stdout
fields = [index]
for line in columns.splitlines()[1:]:
    number, name, kind = line.split('\t')[:3]
    fields.append(values.get(number, '-' if kind.startswith('text') else '0'))
with open('%s/%s.txt' % (folder, table), 'ab') as f:
    f.write(('\t'.join(fields) + '\r\n').encode('cp932'))
PY
}
d="$work/data/Data/gadget"
row EventChara 5 6=7
row ImageCharaDot 3 5=32
row EventChara 6 6=3
row Image 500 7=70 9=8 4=8
row Stage 1 3=77 8=5
row Navigation 2 5=憂鬱な雨
row Scene 13 4=13 1=1
row Scene 3 4=43
row Image 113 7=12 9=8 4=8
row UnitSkill 4 57='%s回'
row Navigation 13 5=部門
row SoundSe 9 7=0
row DirectInfo 1 2=8 4=3 7=SE
mkdir -p "$work/data/Data/event"
{
    printf '\tcomment\r\n'
    printf '40\t1\tMSG\t\t0\t0\t0\t0\t0\t%s\t0\t0\t0\r\n' "$(printf 'a%.0s' $(seq 1 260))"
    printf '41\t1\tMSG\t\t0\t0\t0\t0\t0\tx\t0\t0\t\r\n'
    printf '123\t1\tMSG\t\t0\t0\t0\t0\t0\tx\t0\t0\t0\r\n'
    printf '42\t1\tEVENT\t\t0\t0\t0\t0\t0\t-\t0\t0\t43\r\n'
    printf '42\t2\tSE\t5\t0\t0\t0\t0\t0\t-\t0\t0\t0\r\n'
    printf '42\t3\tDIRECT\t8\t0\t0\t0\t0\t0\t-\t0\t0\t0\r\n'
    printf '42\t4\tDIRECT\t9\t0\t0\t0\t0\t0\t-\t0\t0\t0\r\n'
} > "$work/data/Data/event/00004.txt"

out=$("$lint" lint --data "$work/data" 2>/dev/null)
rc=$?
[ $rc -eq 1 ] || fail "exit $rc, expected 1"
e="$work/data/Data/event/00004.txt"
for expected in \
    "$d/EventChara.txt:2: record 5: column 6 names ImageCharaDot 7, which does not exist" \
    "$d/Image.txt:2: record 500: column 7 holds 70, an image group must be 0..69" \
    "$d/Stage.txt:2: record 1: column 3 starts event 77, which has no script line" \
    "$d/Navigation.txt:2: record 2: column 5: no glyph in FontCache for 憂 (U+6182), 鬱 (U+9B31), 雨 (U+96E8)" \
    "$d/Image.txt:3: record 113: is in image group 12, but scene 13 draws it and loads group 13" \
    "$d/Scene.txt:3: record 3: uses image group 43 of the main game" \
    "$d/UnitSkill.txt:2: record 4: column 57 is a printf format and may hold at most one %d, not %s" \
    "$d/Navigation.txt:3: record 13: column 5 is a printf format and may hold exactly one %s, not none" \
    "$d/SoundSe.txt:2: record 9: column 7: volume 0, the sound is never heard" \
    "$d/DirectInfo.txt:2: record 1: column 4 plays SoundSe 3, which does not exist" \
    "$e:2: line longer than 255 bytes: the game cuts it there" \
    "$e:2: the rest of the line beyond 255 bytes is read as a line of its own" \
    "$e:3: 12 columns: a script line needs 13" \
    "$e:4: event 123 belongs in file 12" \
    "$e:5: EVENT 43 has no script line" \
    "$e:6: SoundSe 5 does not exist" \
    "$e:8: direction 9 has no DirectInfo record"; do
    case "$out" in *"$expected"*) ;; *) fail "missing: $expected"$'\n'"got:"$'\n'"$out" ;; esac
done
# A reference that exists is no problem.
case "$out" in *"record 6: column 6"*) fail "EventChara 6 names an existing ImageCharaDot: $out" ;; esac
case "$out" in *"$e:7:"*) fail "direction 8 has a DirectInfo record: $out" ;; esac
echo ok
