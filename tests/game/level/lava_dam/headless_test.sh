#!/usr/bin/env bash
# The lava dam played by clicks on the sample data, headless on the virtual clock, with the input
# of script.txt: the game starts straight on the level (id 39), whose start hides the lava; the
# dam's work (a long work, sent by its add-worker button, its logs paid as it goes up) brings it
# down its course, short of the dam, and the finished dam lets it flow on (the key frames show
# each, and the logs owed counting down). The dam wins the level once, with three stars. The level stays
# the only board, finds every lava object its start and its dam name (the game's trace names none
# missing, and no picture or sound it asks for is missing), and closing the window ends the run
# cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_39.xml'
expect_still 260 300
! grep -E 'level 39 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 1500 2300
expect_result 39 3
expect_results 2
expect_closed_at 2800
echo "ok (won at update $won)"
