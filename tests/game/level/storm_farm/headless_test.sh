#!/usr/bin/env bash
# The fourth level played by clicks on the sample data, headless on the virtual clock, with
# the input of script.txt: the game starts straight on the level, which waits on its loading
# screen until the first click; the start dialog is clicked away, the broken farm is mended
# and enlarged, gold is dug, and the level is won within its gold-medal time, once: the result
# is stored in the player's profile with three stars while the rest of the profile is kept;
# the level stays the only board, and closing the window over the result dialog ends the run
# cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_3.xml'
expect_still 200 300
# Won once: the farm mended and enlarged and the gold dug take more than half a minute.
expect_won_once 3000 4500
expect_result 3 3
expect_results 4
expect_closed_at 5000
echo "ok (won at update $won)"
