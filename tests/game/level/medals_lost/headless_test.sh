#!/usr/bin/env bash
# The sixth level in hard mode played too slowly, headless on the virtual clock, with the input
# of script.txt: the gold medal falls at 80 s of play and opens the lost-medal tutorial once
# (the profile remembers it), the silver and bronze medals fall after it, and the level, which
# has no lost end, is still won when the plane's food comes: with no star, stored with the rest
# of the profile kept and the player's star count unchanged.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_5.xml'
expect_still 200 300
# The profiles change three times: the ability's tutorial, the first lost medal's tutorial and
# the win. The level starts at about update 1000 and its clock stands while a dialog is open
# (the ability's tutorial for about 150 updates), so 80 s of play end near update 9150.
changes="$(profile_changes | tr '\n' ' ')"
read -r ability medal won rest <<<"$changes"
[ -n "${won:-}" ] && [ -z "${rest:-}" ] || fail "the profiles changed other than three times: $changes"
[ "$medal" -ge 9000 ] && [ "$medal" -le 9500 ] || fail "the first medal fell at update $medal"
[ "$won" -ge 14400 ] && [ "$won" -le 16400 ] || fail "the level was won at update $won"

profile="$user/profiles.xml"
grep -q '<flag name="tutorial_lose_star_shown" val="yes" />' "$profile" || fail "no lost-medal flag: $(cat "$profile")"
expect_result 5 0
expect_results 6
grep -q '<flag name="stars_count" val="15" />' "$profile" || fail "the star count changed: $(cat "$profile")"
grep -q '<flag name="hard_mode" val="yes" />' "$profile" || fail "hard mode was lost: $(cat "$profile")"
expect_closed_at 16800
echo "ok (first medal at update $medal, won at update $won)"
