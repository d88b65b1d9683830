#!/usr/bin/env bash
# A lean visit to the town on the scenario's copy of the sample data (with showers, and one crew
# way point far from the windmill), headless on the virtual clock, with the input of script.txt:
# the game starts straight on the town for a player past the fourth level who owns the house and
# holds 2 stars. The windmill's site is bought for the 2 stars, but no worker can reach it, so
# nobody goes (the trace says so) and it leaves the queue: the profile changes that one time, the
# step stays bought, to stand built at the next visit; the chapel's site (3 stars) is then
# refused for too few stars and nothing is paid; the key pressed does nothing (nor F1, held in
# cheat mode, but for the developer views of the key frames); the shower's sound and emitters
# are all there; closing the window ends the run cleanly. On the town as the tool wrote it the
# same clicks send the crew to the windmill, and the profile ends the same.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_town_alone
! grep -E 'weather|rain' "$work/err.log" || fail "the shower misses what it names"

changes="$(profile_changes)"
[ "$(wc -l <<<"$changes")" -eq 1 ] && [ "$changes" -ge 1150 ] && [ "$changes" -le 1160 ] ||
  fail "the profiles changed other than once, at the purchase: $changes"
profile="$user/profiles.xml"
flag() { grep -c "<flag name=\"$1\" val=\"$2\" />" "$profile"; }
[ "$(flag building_builded_building_2 yes)" -eq 1 ] || fail "the windmill was not bought: $(cat "$profile")"
[ "$(flag stars_count 0)" -eq 1 ] || fail "not 0 stars: $(grep stars_count "$profile")"
grep -q "no worker goes to build building_2" "$work/err.log" || fail "a worker went to the windmill"
! grep -q building_3 "$profile" || fail "the chapel was bought: $(cat "$profile")"
[ "$(flag building_builded_building_1 yes)" -eq 1 ] || fail "the house is lost: $(cat "$profile")"
expect_results 4
expect_closed_at 2800

# The same input on the town as the tool wrote it: the crew reaches the windmill.
cp -r "$reference" "$work/plain"
rm -rf "$user" && cp -r "$work/user.start" "$user"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_DATA_DIR="$work/plain" \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_TRACE=1 \
  "$program" >"$work/plain.log" 2>&1 || fail "the plain run ended with $?"
[ "$(flag building_builded_building_2 yes)" -eq 1 ] && [ "$(flag stars_count 0)" -eq 1 ] ||
  fail "the windmill was not bought on the plain town: $(cat "$profile")"
! grep -q "no worker goes to build" "$work/plain.log" || fail "nobody went to the windmill on the plain town"
echo "ok (bought at update $changes, nobody sent)"
