#!/usr/bin/env bash
# The rock fall played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 38), which waits on its loading
# screen until the first click. The gold mine marked for the fall brings the rocks down when it is
# finished, and the coal mine's place that the fall lays bare (hidden by the level's start until
# then) is where the coal mine is built, which wins the level once, with three stars. The level
# stays the only board, finds every object, building and way point its start and its rock fall
# name (the game's trace names none missing, and no picture or sound it asks for is missing),
# and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_38.xml'
expect_still 260 300
! grep -E 'level 38 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 3300 4100
expect_result 38 3
expect_results 2
expect_closed_at 4200
echo "ok (won at update $won)"
