#!/usr/bin/env bash
# The gangster's boat played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 25), whose start takes the empty
# boat away, sits the gangster in the full one, has him laugh and row away down the river, and
# opens the mayor's dialog after (the key frames show each). The farm built by the landing wins
# the level once, with three stars. The level stays the only board, its start finds the boats and
# the gangster and has frames to time his laugh by (the game's trace names nothing missing), no
# picture or sound it asks for is missing (the gangster's figure after his laugh among them), and
# closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_25.xml'
! grep -E "level 25 has no|level 25's gangster|is missing" "$work/err.log" || fail "the level misses what it names"
expect_won_once 2400 3100
expect_result 25 3
expect_results 2
expect_closed_at 3200
echo "ok (won at update $won)"
