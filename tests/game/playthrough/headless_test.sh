#!/usr/bin/env bash
# The whole game played by a new player on the sample data, headless on the virtual clock, with
# the input of script.txt: the splash screens and the opening, the first level (where the new
# player is named), the town's first visit with the house bought, then levels 1 to 3 each
# started from the level map and won, the options dialog's hard difficulty, the windmill bought
# and upgraded, the level map, the credits and the exit button. Checked: the boards in the order
# the player meets them, each level won before the next board, the profile at the end (one
# named player, four three-star results, the stars earned less those spent, the buildings) and
# that the exit button, not the update limit, ended the run.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../screens/e2e/common.sh"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_TRACE_BOARDS=1 \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_DIGEST_LOG="$work/digests.txt" \
  "$program" >"$work/run.log" 2>"$work/err.log"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -5 "$work/err.log")"

grep '^board ' "$work/run.log" >"$work/boards.txt"
cat "$work/boards.txt"
# "kind file" of each board that became current, in order: the town is where every level's
# continue button leads, so a level that was not won would not be followed by it.
awk '{ print $3, $4 }' "$work/boards.txt" >"$work/walk.txt"
cat >"$work/expected.txt" <<'WALK'
7 data\splashes\splashes.xml
6 data\cut_scenes\start_cut_scene\start_cut_scene_1.xml
1 data\levels\level_0.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
1 data\levels\level_1.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
1 data\levels\level_2.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
1 data\levels\level_3.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
3 data\town\town.xml
5 data\credits\credits.xml
3 data\town\town.xml
WALK
diff "$work/expected.txt" "$work/walk.txt" >"$work/diff.txt" || fail "not the expected walk: $(cat "$work/diff.txt")"

# Each level's result reached the profiles while that level was the board: digest log lines
# are "update r=... b=... w=... p=... i=...", the profiles in column 5.
board_at() { awk -v n="$1" 'NR == n { print $2 }' "$work/boards.txt"; }
changes="$(awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d | cut -d' ' -f1)"
for level_row in 3 6 9 12; do
  from="$(board_at "$level_row")"
  to="$(board_at $((level_row + 1)))"
  awk -v a="$from" -v b="$to" '$1 > a && $1 < b { found = 1 } END { exit !found }' <<<"$changes" ||
    fail "the profiles did not change while the level of board $level_row was played ($from to $to)"
done

profiles="$(cat "$user/profiles.xml")"
# One player, the placeholder named Eve (not a second profile beside it), active.
[ "$(grep -c '<user ' <<<"$profiles")" -eq 1 ] || fail "not one player: $profiles"
grep -q 'active_user="69 118 101 "' <<<"$profiles" || fail "Eve is not the active player: $profiles"
grep -q '<flag name="tech_user" val="no" />' <<<"$profiles" || fail "the player is still the placeholder: $profiles"
# Levels 0 to 3 won with three stars each, and no other result.
for level in 0 1 2 3; do
  grep -q "<level_result level_id=\"$level\" result=\"3\" />" <<<"$profiles" || fail "no three-star result for level $level: $profiles"
done
[ "$(grep -c '<level_result ' <<<"$profiles")" -eq 4 ] || fail "not four results: $profiles"
# Twelve stars earned; the house (1), the windmill (2) and its upgrade (3) spent six.
grep -q '<flag name="stars_count" val="6" />' <<<"$profiles" || fail "not six stars left: $profiles"
for flag in building_builded_building_1 building_builded_building_2 building_upgraded_building_2 hard_mode; do
  grep -q "<flag name=\"$flag\" val=\"yes\" />" <<<"$profiles" || fail "$flag is not set: $profiles"
done
[ "$(grep -c 'building_' <<<"$profiles")" -eq 3 ] || fail "other buildings changed: $profiles"

# The exit button pressed at update 41950 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 41950 ] && [ "$updates" -le 41960 ] || fail "the run ended after $updates updates"
echo "ok ($updates updates)"
