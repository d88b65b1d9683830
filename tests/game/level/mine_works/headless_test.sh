#!/usr/bin/env bash
# The mine works played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 1, from a file of its own outside
# the campaign's), where a coal mine and a gold mine stand ready. A click on each sends a settler
# to work it: the coal mine's wheel winds up and turns, and at the end of each cycle it runs
# down and the tub tips its coal onto the heap; the gold mine's lamp is lit, its empty cart rolls
# into the adit and the loaded one comes out with the ore (the key frames show both). The coal
# and gold brought up, as much as the level asks, win it once, with three stars. The level stays
# the only board, finds everything it names (the game's trace names no picture or sound
# missing), and closing the window ends the run cleanly. The same input without the click on
# either mine wins nothing.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_1.xml'
expect_still 260 300
! grep -E 'level 1 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 1800 3000
expect_result 1 3
expect_results 2
expect_closed_at 3600
run_without '^500 click 860 330$' 1 no_coal
grep -q '<level_result level_id="1"' "$user/profiles.xml" && fail "won without working the coal mine"
run_without '^600 click 480 230$' 1 no_gold
grep -q '<level_result level_id="1"' "$user/profiles.xml" && fail "won without working the gold mine"
echo "ok (won at update $won)"
