#!/usr/bin/env bash
# content_literals.sh TOOL WORK_DIR: the glyph catalogue takes the characters of the string literals
# of the game's sources, and none of their comments; fix-headers makes a table folder from nothing.
set -u
tool=$1 work=$2
rm -rf "$work"
mkdir -p "$work/src/ui" "$work/content/events"
fail() { echo "FAIL: $*"; exit 1; }
"$tool" fix-headers --content "$work/content" > /dev/null || fail "fix-headers failed"
cat > "$work/src/ui/Sample.cpp" <<'CPP'
// 注釈 in a line comment
/* 除外 in a block comment with a "引用" inside */
const char* plain = "鑑定";
const char* raw = R"x(蔵書 ")x";
char quote = '"'; const char* after = "寄贈";
int thousands = 1'000; const char* next = "閲覧\n%d";
CPP
"$tool" build --content "$work/content" --sources "$work/src" --data "$work/data" --cache "$work/cache" --no-art \
    > /dev/null || fail "the build failed"
catalogue=$(iconv -f CP932 -t UTF-8 "$work/data/Data/gadget/FontCache.txt" | cut -f5 | tr -d '\r')
for c in 鑑 定 蔵 書 寄 贈 閲 覧; do
    grep -qx "$c" <<< "$catalogue" || fail "$c of a string literal has no glyph"
done
for c in 注 釈 除 外 引 用; do
    if grep -qx "$c" <<< "$catalogue"; then fail "$c of a comment got a glyph"; fi
done
echo ok
