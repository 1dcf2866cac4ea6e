#!/usr/bin/env bash
# Fails on an include that points up the layers of src/layers.txt: a file may include headers of its
# own folder and of the folders on earlier lines, nothing else of src/.
# Usage: scripts/check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

# Every file with the folder it lives in, then every quoted include as file:line:target.
{
    find . \( -name '*.cpp' -o -name '*.h' \) | sed 's|^\./||; s|^|file |'
    grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
        sed -E 's|^\./||; s|^([^:]*):([0-9]*):[^"]*"([^"]*)".*|include \1 \2 \3|'
} | awk '
    # The layers, bottom first; folders on one line share a rank.
    FNR == NR {
        sub(/#.*/, "")
        if (NF == 0) next
        for (i = 1; i <= NF; i++) rank[$i] = n
        n++
        next
    }
    # The layer of a path: its longest folder prefix that is a layer ("" for none).
    function layer(path,    dir) {
        dir = path
        while (sub(/\/[^\/]*$/, "", dir)) if (dir in rank) return dir
        return ""
    }
    $1 == "file" {
        known[$2] = 1
        if (layer($2) == "") { print $2 ": its folder is not a layer of layers.txt"; bad = 1 }
        next
    }
    $1 == "include" {
        from = layer($2); to = layer($4)
        if (!($4 in known) || from == "" || to == "" || from == to) next
        if (rank[to] >= rank[from]) {
            print $2 ":" $3 ": includes " $4 " (" to " is not below " from ")"
            bad = 1
        }
    }
    END {
        if (bad) { print "layers: includes point up (see src/layers.txt)"; exit 1 }
        print "layers: every include points down"
    }
' layers.txt -
