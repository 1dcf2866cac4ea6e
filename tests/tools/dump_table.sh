#!/usr/bin/env bash
# dump_table.sh TOOL DATA_ROOT TABLE EXPECTED: dump-table must print exactly the expected file.
set -u
tool=$1 data=$2 table=$3 expected=$4
actual=$("$tool" dump-table "$table" --data "$data"; echo "rc=$?")
if [ "$actual" != "$(cat "$expected"; echo "rc=0")" ]; then
    echo "dump-table $table differs from $expected:"
    diff <(printf '%s\n' "$actual") <(cat "$expected"; echo "rc=0")
    exit 1
fi
