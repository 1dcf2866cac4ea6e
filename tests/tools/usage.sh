#!/usr/bin/env bash
# usage.sh TOOL: wrong calls exit with code 2 and say what is wrong.
set -u
tool=$1
failed=0
expect() { # expect CODE PATTERN -- ARGS...
    local code=$1 pattern=$2
    shift 3
    local err rc
    err=$("$tool" "$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne "$code" ] || ! grep -q -- "$pattern" <<<"$err"; then
        echo "nuberuka-tool $*: exit $rc, expected $code with '$pattern'; said: $err"
        failed=1
    fi
}
expect 2 "unknown table 'NoSuchTable'" -- dump-table NoSuchTable --data .
expect 2 "dump-table needs one table name" -- dump-table
expect 2 "unknown command" -- frobnicate
expect 2 "--data needs a folder" -- lint --data
expect 2 "usage:" --
exit $failed
