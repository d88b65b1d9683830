#!/usr/bin/env bash
# The front-end screens on the sample data, headless on the virtual clock, with the input of
# script.txt: the game starts in the town, the play button leads to the level map, a click on
# its last icon, the trophy room's cup, opens the room, the room's back button and
# the credits' back button return to the town, the options dialog's sliders change the
# volumes (kept in settings.xml) and its difficulty choice the player's profile, a player is
# deleted through the profile dialogs, another is created (with the difficulty dialog), sees
# the start of the opening (skipped) and reaches the first level's board, and closing the
# window there ends the run cleanly.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/../e2e/common.sh"

run_headless 6000

list_boards
# "kind file" of each board that became current, in order.
awk '{ print $3, $4 }' "$work/boards.txt" >"$work/walk.txt"
cat >"$work/expected.txt" <<'WALK'
3 data\town\town.xml
2 data\select_level\select_level.xml
4 data\levels\level_6.xml
3 data\town\town.xml
5 data\credits\credits.xml
3 data\town\town.xml
6 data\cut_scenes\start_cut_scene\start_cut_scene_1.xml
1 data\levels\level_0.xml
WALK
diff "$work/expected.txt" "$work/walk.txt" >"$work/diff.txt" || fail "not the expected walk: $(cat "$work/diff.txt")"
# The room opens half a second after the click on its icon (clicks skip the town's
# splash pictures, and it loads in the first 500 updates), then the fade-out runs.
board_at() { awk -v n="$1" 'NR == n { print $2 }' "$work/boards.txt"; }
level="$(board_at 3)"
[ "$level" -ge 1050 ] && [ "$level" -le 1100 ] || fail "the level came at update $level"
# One press of the opening's skip button (update 4350) reaches the first level.
skip="$(board_at 8)"
[ "$skip" -gt 4350 ] && [ "$skip" -le 4450 ] || fail "the skip took until update $skip"
# The sliders moved the music up from 30 and the sound effects down from 40.
music="$(sed -n 's/.*MusicVolume="\([0-9]*\)".*/\1/p' "$user/settings.xml")"
sfx="$(sed -n 's/.*SfxVolume="\([0-9]*\)".*/\1/p' "$user/settings.xml")"
[ -n "$music" ] && [ "$music" -gt 60 ] || fail "the music volume is '$music'"
[ -n "$sfx" ] && [ "$sfx" -lt 20 ] || fail "the sound effects volume is '$sfx'"
# Cid is gone; Ann and Bea are left, Bea the active player; both play the hard difficulty
# (Ann from the options dialog, Bea from the difficulty dialog).
profiles="$(cat "$user/profiles.xml")"
user_block() { awk -v name="$1" 'index($0, "<user name=\"" name "\"") { on = 1 } on { print } on && /<\/user>/ { exit }' "$user/profiles.xml"; }
ann="$(user_block '65 110 110 ')"
bea="$(user_block '66 101 97 ')"
[ "$(grep -c '<user ' "$user/profiles.xml")" -eq 2 ] && [ -n "$ann" ] && [ -n "$bea" ] ||
  fail "not Ann and Bea: $profiles"
grep -q 'active_user="66 101 97 "' "$user/profiles.xml" || fail "Bea is not the active player: $profiles"
grep -q '<flag name="hard_mode" val="yes"' <<<"$ann" || fail "Ann's difficulty was not kept: $profiles"
grep -q '<flag name="hard_mode" val="yes"' <<<"$bea" || fail "Bea's difficulty was not kept: $profiles"
# Ann's finished levels are untouched.
[ "$(grep -c '<level_result ' <<<"$ann")" -eq 6 ] || fail "Ann's results changed: $profiles"
# The close at update 4800 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 4800 ] && [ "$updates" -le 4810 ] || fail "the run ended after $updates updates"
echo "ok"
