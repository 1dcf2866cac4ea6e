#!/usr/bin/env bash
# check-install.sh BUILD WORK APP_ID: installs the build into a fresh prefix, runs the installed
# game headless from an unrelated folder with no options, checks where it saved, validates the
# desktop entry and the metainfo, uninstalls and checks that nothing is left.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$2
id=$3
rm -rf "$work"
mkdir -p "$work/prefix" "$work/elsewhere" "$work/home"
work=$(cd "$work" && pwd)
prefix="$work/prefix"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The build's own record of a real install must survive this check.
for f in install_manifest.txt install_prefix.txt; do
    [ -f "$build/$f" ] && cp "$build/$f" "$work/$f.kept"
done
restore() {
    for f in install_manifest.txt install_prefix.txt; do
        rm -f "$build/$f"
        [ -f "$work/$f.kept" ] && mv "$work/$f.kept" "$build/$f"
    done
    return 0
}
trap restore EXIT

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "the install failed: $(cat "$work/install.log")"
for f in bin/nuberuka bin/nuberuka-tool share/nuberuka/Data/gadget/Scene.txt share/nuberuka/font/LICENSE-ipag.txt \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/doc/nuberuka/README.md \
    share/doc/nuberuka/LICENSE-ipag.txt share/doc/nuberuka/screenshots/title.png; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "the ${size}px icon has another size"
done
[ ! -e "$prefix/share/nuberuka/save" ] || fail "a save folder was installed"
[ ! -e "$prefix/share/nuberuka/.stamps" ] || fail "build records were installed"

# The installed game, started from elsewhere with no options, finds its data next to bin/ and
# saves under the XDG data folder, never in the installed tree.
touch "$work/before-run"
(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$prefix/bin/nuberuka" --headless --frames 300 --screenshot "299:$work/elsewhere/shot.png") ||
    fail "the installed game did not run"
[ -f "$work/home/.local/share/nuberuka/save/savesys.dat" ] || fail "no system save under the XDG data folder"
[ -f "$work/elsewhere/shot.png" ] || fail "the installed game showed no frame 299"
[ -z "$(find "$prefix" -newer "$work/before-run")" ] || fail "the game wrote into its installed tree: $(find "$prefix" -newer "$work/before-run")"
"$prefix/bin/nuberuka-tool" lint --data "$prefix/share/nuberuka" > "$work/lint.txt" ||
    fail "the installed data tree does not lint clean: $(head -5 "$work/lint.txt")"

desktop-file-validate "$prefix/share/applications/$id.desktop" > "$work/desktop.txt" 2>&1 ||
    fail "desktop entry: $(cat "$work/desktop.txt")"
[ ! -s "$work/desktop.txt" ] || fail "desktop entry: $(cat "$work/desktop.txt")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/metainfo.txt" 2>&1 ||
    fail "metainfo: $(cat "$work/metainfo.txt")"
! grep -q '^[EW]:' "$work/metainfo.txt" || fail "metainfo: $(cat "$work/metainfo.txt")"

cmake -DMANIFEST="$build/install_manifest.txt" -DPREFIX_FILE="$build/install_prefix.txt" \
    -P "$(dirname "$0")/Uninstall.cmake" > "$work/uninstall.log" || fail "the uninstall failed"
[ -d "$prefix" ] || fail "the uninstall removed the prefix itself"
[ -z "$(find "$prefix" -mindepth 1)" ] || fail "left after the uninstall: $(find "$prefix" -mindepth 1 | head)"
echo "ok"
