#!/usr/bin/env bash
# The second level played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level, which waits on its loading
# screen until the first click; the workers build both farms, dig gold and gather food (a third
# worker hired at the camp), and the level is won within its gold-medal time, once: the
# result is stored in the player's profile with three stars while the rest of the profile is
# kept; the level stays the only board, its people keep working between clicks, and closing
# the window over the result dialog ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_1.xml'
# The loading screen holds the level, once its pictures are loaded (a little over 200 updates
# with the sample data), until the first click takes its tip away.
expect_still 230 300
# Between the last clicks (5820) and the win the workers walk and work on their own.
expect_moving 5830 6400
# Won once: more than a minute of play after the start click, before the clicks of the script
# ran out of things to do; three stars (within the gold-medal time), the first level's result
# and the player kept.
expect_won_once 6000 7000
expect_result 1 3
expect_result 0 3
expect_results 2
expect_closed_at 7500
echo "ok (won at update $won)"
