#!/usr/bin/env bash
# The sixth level played by clicks on the sample data in hard mode, headless on the virtual
# clock, with the input of script.txt: the level offers the supply plane's ability; once it is
# charged its first-use tutorial opens (and the profile remembers it), the plane is called by
# its button and the food of its parcel is picked up. The level has no other food, so it is won
# only with the parcel: within its gold time (three stars, stored once with the rest of the
# profile kept). The same input without the click on the button leaves the level unwon.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_5.xml'
expect_still 200 300
# The profiles change twice: when the charged ability's tutorial opens (15 s of play after the
# start at about update 1000) and when the level is won.
changes="$(profile_changes | tr '\n' ' ')"
read -r tutorial won rest <<<"$changes"
[ -n "${won:-}" ] && [ -z "${rest:-}" ] || fail "the profiles changed other than twice: $changes"
[ "$tutorial" -ge 2300 ] && [ "$tutorial" -le 2600 ] || fail "the ability's tutorial came at update $tutorial"
[ "$won" -ge 3900 ] && [ "$won" -le 4600 ] || fail "the level was won at update $won"

profile="$user/profiles.xml"
grep -q '<flag name="was_drop_resources_dialog" val="yes" />' "$profile" || fail "no tutorial flag: $(cat "$profile")"
grep -q '<flag name="hard_mode" val="yes" />' "$profile" || fail "hard mode was lost: $(cat "$profile")"
expect_result 5 3
expect_results 6
grep -q '<flag name="stars_count" val="18" />' "$profile" || fail "the stars were not added: $(cat "$profile")"
expect_closed_at 5600

# The same input without the click on the ability's button, from the same starting profiles:
# no plane comes, the food goal stays open and the level is not won.
run_without ' click 640 72$' 1 no_plane
grep -q '<level_result level_id="5"' "$user/profiles.xml" && fail "won without the plane: $(cat "$user/profiles.xml")"
echo "ok (tutorial at update $tutorial, won at update $won)"
