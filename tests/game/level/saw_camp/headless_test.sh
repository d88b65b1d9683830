#!/usr/bin/env bash
# The saw camp played by clicks on the sample data, headless on the virtual clock, with the input
# of script.txt: the game starts straight on the level, which waits on its loading screen until
# the first click. Its start dialog's pages go as the player does what they ask (a settler
# hired, then added to the sawmill) and the settlers work at the sawmill and at the pine between
# the clicks. The level is not won (its goal keeps it going), the profile is left as it was, the
# level stays the only board, and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_14.xml'
# The level's loading screen holds it, once loaded, until the first click takes its tip away.
expect_still 200 300
# The settler in the sawmill and the one at the pine are at work between the clicks.
expect_moving 2000 2800
[ -z "$(profile_changes)" ] || fail "the profiles changed: $(profile_changes)"
expect_results 1
expect_closed_at 2900
echo "ok"
