#!/usr/bin/env bash
# A visit to the town on the sample data, headless on the virtual clock, with the input of
# script.txt: the game starts straight on the town for a player who owns the house and holds 6
# stars; the windmill is bought (2 stars) and built by its crew, the house's upgrade is bought
# (2 stars), the map is zoomed and dragged, and closing the window ends the run cleanly. At the
# end the profile holds both steps as "yes", exactly 4 stars fewer, the house and the level
# results kept, and the camera moves counted; the town stayed the only board, and its people
# kept moving between clicks.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
# The run and the checks it shares with the level scenarios.
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

# The town is the first board and the only one: no purchase or dialog leaves it.
expect_town_alone

# Between the purchase (1150) and the upgrade (2050) nobody clicks: the inhabitants walk and
# the crew walks, builds and goes home, so the town changes on every update.
still="$(column_between 1160 2040 3 | uniq -d | wc -l)"
[ "$still" -eq 0 ] || fail "the town stood still for $still updates without input"

# The profiles change at each purchase and at each camera move, and at nothing else: in
# particular not when the crew finishes the windmill (no second payment).
profile_changes >"$work/changes.txt"
first="$(sed -n 1p "$work/changes.txt")"
second="$(sed -n 2p "$work/changes.txt")"
[ "$first" -ge 1150 ] && [ "$first" -le 1160 ] || fail "the windmill was bought at update $first"
[ "$second" -ge 2050 ] && [ "$second" -le 2060 ] || fail "the upgrade was bought at update $second"
while read -r update; do
  [ "$update" -ge 2850 ] || [ "$update" = "$first" ] || [ "$update" = "$second" ] ||
    fail "the profiles changed at update $update, between the purchases and the camera moves"
done <"$work/changes.txt"

profile="$user/profiles.xml"
flag() { grep -c "<flag name=\"$1\" val=\"$2\" />" "$profile"; }
[ "$(flag building_builded_building_2 yes)" -eq 1 ] || fail "the windmill is not stored: $(cat "$profile")"
[ "$(flag building_upgraded_building_1 yes)" -eq 1 ] || fail "the house's upgrade is not stored: $(cat "$profile")"
[ "$(flag building_builded_building_1 yes)" -eq 1 ] || fail "the house is lost: $(cat "$profile")"
# 6 stars, less 2 for the windmill and 2 for the upgrade, each paid once.
[ "$(flag stars_count 2)" -eq 1 ] || fail "not 2 stars left: $(grep stars_count "$profile")"
! grep -q refunded "$profile" || fail "a purchase was paid back: $(cat "$profile")"
grep -q '<flag name="zoom_drag_count" val="[1-9][0-9]*" />' "$profile" || fail "the zoom and the drag were not counted"
expect_results 3
expect_closed_at 3800
echo "ok (bought at updates $first and $second)"
