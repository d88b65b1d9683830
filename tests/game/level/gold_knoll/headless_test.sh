#!/usr/bin/env bash
# The gold knoll played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 16), which waits on its loading
# screen until the first click. Once the gold mine stands, the level's own dialog about enlarging
# it (shown in the key frames) opens by itself, and the win, with three stars, comes only after
# the click that ends it.
# The level stays the only board, nothing it shows or plays is missing, and closing the window
# ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_16.xml'
expect_still 260 300
! grep -E 'level 16 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 2201 2500
expect_result 16 3
expect_results 2
expect_closed_at 2800
echo "ok (won at update $won)"
