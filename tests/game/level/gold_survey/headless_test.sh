#!/usr/bin/env bash
# The gold survey played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 5, from a file of its own outside
# the campaign's), where the hero's look at the marked spot opens the mayor's gold mine dialog and
# the mine built opens his second one (the key frames show both; the input opens neither). The
# farm built after wins the level once, with three stars. The level stays the only board, both
# dialogs find the gold mine they point at (the game's trace names nothing missing, and no picture
# or sound it asks for is missing), and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_5.xml'
expect_still 260 300
! grep -E 'level 5 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 3600 4400
expect_result 5 3
expect_results 2
expect_closed_at 4500
echo "ok (won at update $won)"
