#!/usr/bin/env bash
# The coal seam played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 15), which waits on its loading
# screen until the first click. The bear is fed by the hero and leaves; the level's own dialog
# about the coal mine follows by itself (the input never opens it) and a click ends it. The coal mine built after it wins the level once, with three
# stars. The level stays the only board, finds everything its dialog points at (the game's
# trace names nothing missing, and no picture or sound it asks for is missing), and closing the
# window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_15.xml'
expect_still 260 300
! grep -E 'level 15 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 2600 3700
expect_result 15 3
expect_results 2
expect_closed_at 3800
echo "ok (won at update $won)"
