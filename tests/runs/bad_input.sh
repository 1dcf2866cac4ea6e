# Bad command lines, data folders and scripts give a clear message and exit code 2.
source "$(dirname "$0")/lib/common.bash"
expect_exit2() {
    local pattern="$1"; shift
    set +e
    "$GAME" "$@" > "$WORK/out.txt" 2>&1
    local code=$?
    set -e
    [ "$code" = 2 ] || fail "exit code $code for: $*"
    grep -q -- "$pattern" "$WORK/out.txt" || fail "no message matching '$pattern' for: $* (got: $(cat "$WORK/out.txt"))"
}
expect_exit2 "$WORK/nowhere" --headless --data "$WORK/nowhere"
printf '0 move 1 2\n# fine\n3 jump 4\n' > "$WORK/bad.txt"
expect_exit2 "line 3" --headless --data "$WORK/data" --input "$WORK/bad.txt"
printf '0 keydown NoSuchKey\n' > "$WORK/bad2.txt"
expect_exit2 "NoSuchKey" --headless --data "$WORK/data" --input "$WORK/bad2.txt"
expect_exit2 "unknown option" --bogus
expect_exit2 "--frames" --frames many
echo "ok"
