#!/usr/bin/env bash
# The quake played by clicks on the sample data, headless on the virtual clock, with the input of
# script.txt: the game starts straight on the level (id 7), whose start shakes the ground, puts
# the caved-in gold mine up and brings it down again, sends the settlers and the hero to the
# middle of the clearing and opens the mayor's dialog (the key frames show each). The first click
# after it opens the sawmill dialog; the gold mine mended and the sawmill built win the level once,
# with three stars. The level stays the only board, its start finds a broken building to shake
# and a way point near every place it sends a person to (the game's trace names nothing missing,
# and no picture or sound it asks for is missing), and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_7.xml'
! grep -E 'level 7 has no|level 7 sent|is missing' "$work/err.log" || fail "the level misses what it names"
# The settlers and the hero run for safety on their own, before any click but the loading one.
expect_moving 400 600
expect_won_once 2900 3700
expect_result 7 3
expect_results 2
expect_closed_at 3800
echo "ok (won at update $won)"
