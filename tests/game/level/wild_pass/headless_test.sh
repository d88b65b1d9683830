#!/usr/bin/env bash
# The wild pass played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level, which waits on its loading screen
# until the first click. The player's profile changes three times and only as the level teaches
# it: when the hero has scared his first wolf off (after the wolf tutorial opened on the
# settler's fright and ended with the hero taking the wolf on), when the first robber came into
# view (the robber tutorial) and when the supply plane's tutorial opened; the robber's raid on
# the worked farm, which frightens its settler off his work, teaches nothing more. The level is
# not won (its goals keep it going), stays
# the only board, its people keep moving between clicks, and closing the window ends the run
# cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_12.xml'
# The level's loading screen holds it, once loaded, until the first click takes its tip away.
expect_still 260 300
# The robber, the sheriff, the wolves and the settlers are about between the clicks.
expect_moving 2410 2940
changes="$(profile_changes)"
[ "$(wc -l <<<"$changes")" -eq 3 ] || fail "the profiles changed other than three times: $changes"
wolf_done="$(sed -n 1p <<<"$changes")"
robber_seen="$(sed -n 2p <<<"$changes")"
# The near wolf's scare ends three seconds after the hero took it on.
[ "$wolf_done" -ge 1100 ] && [ "$wolf_done" -le 1500 ] || fail "the first wolf was scared off at update $wolf_done"
[ "$robber_seen" -ge 1500 ] && [ "$robber_seen" -le 3000 ] || fail "the robber was first seen at update $robber_seen"
grep -q '<flag name="hero_was_interact_with_wolf" val="yes" />' "$user/profiles.xml" || fail "the wolf is not remembered"
grep -q '<flag name="was_robber_tutorial" val="yes" />' "$user/profiles.xml" || fail "the robber tutorial is not remembered"
expect_results 1
expect_closed_at 6300
echo "ok (first wolf scared off at update $wolf_done, first robber seen at update $robber_seen)"
