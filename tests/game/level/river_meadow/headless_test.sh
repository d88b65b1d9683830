#!/usr/bin/env bash
# The third level played by clicks on the sample data in hard mode, headless on the virtual
# clock, with the input of script.txt: the game starts straight on the level, which waits on
# its loading screen until the first click; the start dialog's offer is clicked away, two
# settlers are hired, the farm is built and worked and its food picked up, and the level is
# won within its gold-medal time, once: the result is stored in the player's profile with
# three stars while the rest of the profile (hard mode among it) is kept; the level stays the
# only board, its people keep working between clicks, and closing the window over the result
# dialog ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_2.xml'
expect_still 200 300
# Between two pick-ups (4800 and 5650) the farm works and the settlers walk on their own.
expect_moving 4810 5600
# Won once, about a minute of play after the start dialog, once the farm had brought in its
# food: three stars (within the gold-medal time on the hard-mode clock), the earlier results,
# the hard mode and the player kept.
expect_won_once 4500 6500
expect_result 2 3
expect_result 0 3
expect_result 1 3
grep -q '<flag name="hard_mode" val="yes" />' "$user/profiles.xml" || fail "hard mode is lost"
expect_results 3
expect_closed_at 7000
echo "ok (won at update $won)"
