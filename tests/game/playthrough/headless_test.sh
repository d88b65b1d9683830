#!/usr/bin/env bash
# The whole game played by a new player on the sample data, headless on the virtual clock, with
# the input of script.txt: the splash screens and the opening, the first level (where the new
# player is named), the town's first visit with the house bought, then levels 1 to 5 each
# started from the level map and won (from level 2 on in the hard difficulty chosen in the
# options dialog; level 5 with the supply plane), the stars spent in the town between levels
# (the windmill, the house's and the windmill's upgrades, the chapel, the rocks cleared and the
# store on their ground), then the level map's last icon, the trophy room, the credits and the
# exit button. Checked: the boards in the order the player meets them, each level won before
# the next board, the profile at the end (one named player, six three-star results and no
# result for the trophy room, the stars earned less those spent, the buildings) and that the
# exit button, not the update limit, ended the run.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../screens/e2e/common.sh"

run_headless "$max_updates"

list_boards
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
1 data\levels\level_4.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
1 data\levels\level_5.xml
3 data\town\town.xml
2 data\select_level\select_level.xml
4 data\levels\level_6.xml
3 data\town\town.xml
5 data\credits\credits.xml
3 data\town\town.xml
WALK
diff "$work/expected.txt" "$work/walk.txt" >"$work/diff.txt" || fail "not the expected walk: $(cat "$work/diff.txt")"

# Each level's result reached the profiles while that level was the board: digest log lines
# are "update r=... b=... w=... p=... i=...", the profiles in column 5.
board_at() { awk -v n="$1" 'NR == n { print $2 }' "$work/boards.txt"; }
changes="$(profile_changes)"
for level_row in 3 6 9 12 15 18; do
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
# Levels 0 to 5 won with three stars each, and no other result: the trophy room keeps none.
for level in 0 1 2 3 4 5; do
  grep -q "<level_result level_id=\"$level\" result=\"3\" />" <<<"$profiles" || fail "no three-star result for level $level: $profiles"
done
[ "$(grep -c '<level_result ' <<<"$profiles")" -eq 6 ] || fail "not six results: $profiles"
# Eighteen stars earned; fourteen spent: the house (1), the windmill (2) and its upgrade (3),
# the house's upgrade (2), the chapel (3), the rocks (1) and the store (2).
grep -q '<flag name="stars_count" val="4" />' <<<"$profiles" || fail "not four stars left: $profiles"
buildings="building_builded_building_1 building_builded_building_2 building_builded_building_3
  building_builded_building_4 building_builded_rocks building_upgraded_building_1 building_upgraded_building_2"
for flag in $buildings hard_mode was_drop_resources_dialog; do
  grep -q "<flag name=\"$flag\" val=\"yes\" />" <<<"$profiles" || fail "$flag is not set: $profiles"
done
[ "$(grep -c 'building_' <<<"$profiles")" -eq 7 ] || fail "other buildings changed: $profiles"

# The exit button pressed at update 62250 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 62250 ] && [ "$updates" -le 62260 ] || fail "the run ended after $updates updates"
echo "ok ($updates updates)"
