#!/usr/bin/env bash
# content_story.sh TOOL DATA_DIR: the built tree holds what a game needs to be played through its first
# stage: twelve stages, a first stage whose turn events can reach its goal and whose failure paths end
# the game, visitors of every kind that the arrivals can pick from the start, with sprites, shots with
# charge, every effect the battle names drawn by particles, and stage music long enough to develop.
set -u
tool=$1 data=$2
fail() { echo "FAIL: $*"; exit 1; }
dump() { "$tool" dump-table "$1" --data "$data"; }
# The lines of event $1 in its script file (CP932, CR LF; the columns we read are ASCII).
script() { tr -d '\r' <"$(printf '%s/Data/event/%05d.txt' "$data" $(($1 / 10)))" | awk -F'\t' -v e="$1" '$1 == e'; }

# Stages 1 … 12 with days and crowds.
stages=$(dump Stage | awk -F'\t' '$9 > 0 && $2 > 0 && $3 > 0 { print $1 }' | tr '\n' ' ')
[ "$stages" = "1 2 3 4 5 6 7 8 9 10 11 12 " ] || fail "stages with days and crowds: $stages"

# Stage 1: a turn event sets goal flag 130, and the turn rows' prerequisites are events that can happen.
turns=$(dump ScenarioStageTurn | awk -F'\t' '$6 == 1')
goal=0
while IFS=$'\t' read -r _ _ required event _ _ days; do
    script "$event" | awk -F'\t' '$3 == "SETFLG" && $5 == 130 && $6 != 0 { found = 1 } END { exit !found }' && goal=1
    [ "$required" = 0 ] || [ -n "$(script "$required")" ] || fail "turn row of event $event waits for event $required, which has no script"
done <<<"$turns"
[ "$goal" = 1 ] || fail "no stage-1 turn event sets the stage goal (flag 130)"
for first in 154 40; do
    awk -F'\t' -v e="$first" '$4 == e { found = 1 } END { exit !found }' <<<"$turns" || fail "event $first is not a stage-1 turn event"
done
# The ways a game ends: the failed goal (39) and the shop closed (196) open the game-over cover; the
# second empty till (449) leads to the last warning (197), which makes the next one end the game.
for e in 39 196; do
    script "$e" | awk -F'\t' '$3 == "GAMEOVER" { found = 1 } END { exit !found }' || fail "event $e does not end the game"
done
script 449 | awk -F'\t' '$3 == "EVENT" && $13 == 197 { found = 1 } END { exit !found }' || fail "event 449 does not lead to 197"
for e in 23 154 242 243 244 245 246 247 248 255 343 344 345 447 448 450; do
    script "$e" | grep -q $'\tMSG\t' || fail "event $e has no message"
done

# Visitors: customers, thieves and fluff-balls from reputation 1, the fallback row 162, and a dot
# sprite (with its picture) for every visitor row.
visitors=$(dump UnitChara | awk -F'\t' '$38 >= 1 && $38 <= 4 { print $1 "\t" $38 "\t" ($40 < 1 ? 1 : $40) }')
for kind in 1 2 3; do
    awk -F'\t' -v k="$kind" '$2 == k && $3 == 1 { found = 1 } END { exit !found }' <<<"$visitors" ||
        fail "no visitor of kind $kind arrives at reputation 1"
done
awk -F'\t' '$1 == 162 && $2 == 1 { found = 1 } END { exit !found }' <<<"$visitors" || fail "row 162 is not a customer"
chara=$(dump EventChara)
dots=$(dump ImageCharaDot | cut -f1)
while IFS=$'\t' read -r row _ _; do
    dot=$(awk -F'\t' -v r="$row" '$1 == r { print $7 }' <<<"$chara")
    [ -n "$dot" ] && [ "$dot" != 0 ] || fail "visitor $row has no EventChara dot sprite"
    grep -qx "$dot" <<<"$dots" || fail "visitor $row: no ImageCharaDot row $dot"
    [ -s "$(printf '%s/resource/charadot/dot%03d.png' "$data" "$dot")" ] || fail "visitor $row: no sprite picture"
done <<<"$visitors"

# Shots: every row a visitor can draw fires, with charge.
shots=$(dump UnitSkillOptionShoot)
for row in 90 85 89 96 91; do
    awk -F'\t' -v r="$row" '$1 == r && $11 >= 1 && $4 == 1 { found = 1 } END { exit !found }' <<<"$shots" ||
        fail "shot $row is missing, has no charge or does not fire"
done

# Effects the battle starts, and the shots' own: each has a life and at least one emitter.
effects=$(dump Effect)
emitters=$(dump EffectParticleEmitter | awk -F'\t' '$3 == 1 { print $36 }' | sort -u)
named="51 53 54 55 56 57 58 83 85 86 87 88 89 90 91 92 93"
named+=" $(awk -F'\t' '{ print $14; print $15; print $16 }' <<<"$shots" | grep -vx 0 | sort -u | tr '\n' ' ')"
for e in $named; do
    awk -F'\t' -v r="$e" '$1 == r && $16 > 0 { found = 1 } END { exit !found }' <<<"$effects" || fail "effect $e has no row or no life"
    grep -qx "$e" <<<"$emitters" || fail "effect $e has no emitter"
done

# Stage 1's music and the shop's next track loop over at least a minute (the Ogg granule of the last
# page is the length in samples at 44.1 kHz; both loop whole).
for track in 39 34; do
    file=$(printf '%s/bgm/bgm%03d.ogg' "$data" "$track")
    [ -s "$file" ] || fail "no music $track"
    last=$(grep -boa OggS "$file" | tail -1 | cut -d: -f1)
    samples=$(od -An -t u8 -j $((last + 6)) -N 8 "$file" | tr -d ' ')
    [ "$samples" -ge $((60 * 44100)) ] || fail "music $track loops after $((samples / 44100)) s"
done
echo ok
