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
source "$(dirname "$0")/../../screens/e2e/common.sh"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_TRACE_BOARDS=1 \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_DIGEST_LOG="$work/digests.txt" \
  "$program" >"$work/run.log" 2>"$work/err.log"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -5 "$work/err.log")"

# The town is the first board and the only one: no purchase or dialog leaves it.
grep '^board ' "$work/run.log" >"$work/boards.txt"
cat "$work/boards.txt"
[ "$(awk '{ print $3, $4 }' "$work/boards.txt")" = '3 data\town\town.xml' ] ||
  fail "not the town alone: $(cat "$work/boards.txt")"

# Digest log lines are "update r=... b=... w=... p=... i=..."; column of the board is 3, of the
# profiles 5.
column_between() { awk -v from="$1" -v to="$2" -v c="$3" '$1 >= from && $1 <= to { print $c }' "$work/digests.txt"; }
# Between the purchase (1150) and the upgrade (2050) nobody clicks: the inhabitants walk and
# the crew walks, builds and goes home, so the town changes on every update.
still="$(column_between 1160 2040 3 | uniq -d | wc -l)"
[ "$still" -eq 0 ] || fail "the town stood still for $still updates without input"

# The profiles change at each purchase and at each camera move, and at nothing else: in
# particular not when the crew finishes the windmill (no second payment).
awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d | awk '{ print $1 }' >"$work/changes.txt"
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
grep -q 'active_user="65 110 110 "' "$profile" || fail "another player is active"
[ "$(grep -c '<level_result ' "$profile")" -eq 3 ] || fail "not the three results: $(cat "$profile")"

# The close at update 3800 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 3800 ] && [ "$updates" -le 3810 ] || fail "the run ended after $updates updates"
echo "ok (bought at updates $first and $second)"
