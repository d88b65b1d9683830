#!/usr/bin/env bash
# The rainy heath played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level, which waits on its loading screen
# until the first click. Every ability is used once; the player has met their tutorials before,
# so the profile never changes (no tutorial opens again and the level, whose goals keep it going,
# is not won). The level stays the only board, its people and its weather keep moving between
# clicks, and closing the window ends the run cleanly. The same input without the presses of
# the ability buttons ends elsewhere: each press changes the play.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_40.xml'
expect_still 200 300
expect_moving 2700 3100
[ "$(awk '{ print $5 }' "$work/digests.txt" | sort -u | wc -l)" -eq 1 ] || fail "the profiles changed"
expect_results 6
expect_closed_at 5600
with_abilities="$(tail -1 "$work/digests.txt" | cut -d' ' -f2-4)"
run_without ' click \(542\|606\|670\|734\) 70$' 4 no_abilities
[ "$with_abilities" != "$without" ] || fail "the abilities changed nothing: $without"
echo "ok"
