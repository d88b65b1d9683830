#!/usr/bin/env bash
# The dry lake played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 11), which waits on its loading
# screen until the first click. Clearing the lower fallen pine leaves the lake dry (the upper
# one still holds the water back); clearing the upper one lets the lake fill, which completes
# the first goal and brings the farm's place and the berry bush of the shore; the farm built
# there wins the level once, with three stars. The level stays the only board, finds every
# object its start and its lake name (the game's trace names none missing, and no picture or
# sound it asks for is missing), and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_11.xml'
expect_still 260 300
# Nothing the level's scripts look for, and nothing it shows or plays, is missing.
! grep -E 'level 11 has no|is missing' "$work/err.log" || fail "the level misses what it names"
# The farm stands only once the lake has brought its place: the win comes after both pines.
expect_won_once 3500 4400
expect_result 11 3
expect_results 2
expect_closed_at 4500
echo "ok (won at update $won)"
