#!/usr/bin/env bash
# The neighbour's fence played by clicks on the sample data, headless on the virtual clock, with
# the input of script.txt: the game starts straight on the level (id 20), whose start dresses the
# neighbour in the motorman's clothes (the key frames show it). The fence mended by a settler wins
# the level once, with three stars. The level stays the only board, its start finds the neighbour
# and his figure (the game's trace names nothing missing, and no picture or sound it asks for is
# missing, the motorman's among them), and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_20.xml'
expect_still 260 300
! grep -E "level 20 has no|level 20's neighbour has no|is missing" "$work/err.log" ||
  fail "the level misses what it names"
expect_won_once 900 1900
expect_result 20 3
expect_results 2
expect_closed_at 2200
echo "ok (won at update $won)"
