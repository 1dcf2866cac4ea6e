# Where the game looks for its data and keeps its saves when it is started without options:
# a start with no data tree says where it looked and exits 2; saves go to the XDG data folder,
# never into the data tree; saves of the old place in the data tree are copied over once.
source "$(dirname "$0")/lib/common.bash"
# A copy of the program in a folder of its own, as a build folder holds it.
mkdir -p "$WORK/bin" "$WORK/elsewhere" "$WORK/home"
cp "$GAME" "$WORK/bin/nuberuka"
run() { (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME HOME="$WORK/home" "$@"); }

# No data tree next to the program, none installed, none in the working folder.
set +e
run "$WORK/bin/nuberuka" --headless --frames 1 > "$WORK/out.txt" 2>&1
code=$?
set -e
[ "$code" = 2 ] || fail "exit code $code without a data tree"
for said in "no game data found" "$WORK/bin/data (next to the program): not there" \
    "$WORK/share/nuberuka (installed data): not there" "$WORK/elsewhere (working folder)" "make run"; do
    grep -qF -- "$said" "$WORK/out.txt" || fail "the message lacks '$said': $(cat "$WORK/out.txt")"
done
[ ! -e "$WORK/home/.local" ] || fail "a start without data made a save folder"
# A data folder without its tables is no data tree either.
mkdir -p "$WORK/bin/data/resource"
set +e
run "$WORK/bin/nuberuka" --headless --frames 1 > "$WORK/out.txt" 2>&1
code=$?
set -e
[ "$code" = 2 ] || fail "exit code $code with a data folder that has no tables"
grep -qF "$WORK/bin/data (next to the program): no table folder Data/gadget" "$WORK/out.txt" ||
    fail "the message does not say what is missing: $(cat "$WORK/out.txt")"

# The data tree of a build, with saves where older versions kept them: a real system save and
# a slot file.
mkdir -p "$WORK/bin/data/Data/gadget"
game --frames 1
mkdir -p "$WORK/bin/data/save"
cp "$WORK/save/savesys.dat" "$WORK/bin/data/save/"
head -c 5000 /dev/urandom > "$WORK/bin/data/save/save3.dat"
old_sums=$(cd "$WORK/bin/data/save" && sha256sum *)
xdg="$WORK/xdg/nuberuka/save"
run env XDG_DATA_HOME="$WORK/xdg" "$WORK/bin/nuberuka" --headless --frames 1 > "$WORK/out.txt"
grep -qF "copied 2 save files from $WORK/bin/data/save to $xdg" "$WORK/out.txt" ||
    fail "the copy was not announced: $(cat "$WORK/out.txt")"
cmp "$WORK/bin/data/save/save3.dat" "$xdg/save3.dat" || fail "the slot file changed in the copy"
cmp "$WORK/bin/data/save/savesys.dat" "$xdg/savesys.dat" || fail "the system save changed in the copy"
[ "$(cd "$WORK/bin/data/save" && sha256sum *)" = "$old_sums" ] || fail "the old saves were touched"
# Once only, and a start like 'make run' (with --data) saves under the XDG folder as well.
run env XDG_DATA_HOME="$WORK/xdg" "$WORK/bin/nuberuka" --headless --frames 1 --data "$WORK/bin/data" > "$WORK/out.txt"
! grep -q "copied" "$WORK/out.txt" || fail "the saves were copied twice"
[ "$(ls "$WORK/bin/data/save")" = "$(printf 'save3.dat\nsavesys.dat')" ] || fail "files were written in the data tree"
[ "$(ls "$WORK/bin/data/Data/gadget")" = "" ] || fail "files were written in the table folder"

# Without XDG_DATA_HOME the saves go to ~/.local/share; no old saves to copy there is no message.
rm -rf "$WORK/bin/data/save"
run "$WORK/bin/nuberuka" --headless --frames 1 > "$WORK/out.txt"
[ -f "$WORK/home/.local/share/nuberuka/save/savesys.dat" ] || fail "no system save under HOME"
[ ! -s "$WORK/out.txt" ] || fail "unexpected output: $(cat "$WORK/out.txt")"

# A save folder that cannot be made stops the start with a message.
touch "$WORK/blocked"
set +e
run env XDG_DATA_HOME="$WORK/blocked" "$WORK/bin/nuberuka" --headless --frames 1 > "$WORK/out.txt" 2>&1
code=$?
set -e
[ "$code" = 2 ] || fail "exit code $code when the save folder cannot be made"
grep -qF "cannot create the save folder '$WORK/blocked/nuberuka/save'" "$WORK/out.txt" ||
    fail "no message for the save folder: $(cat "$WORK/out.txt")"
echo "ok"
