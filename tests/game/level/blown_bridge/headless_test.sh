#!/usr/bin/env bash
# The blown bridge played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 24), whose start locks the input
# and builds the bridge; the gangster plants his bomb, laughs and makes off, and when his walk
# ends the bridge blows up and the mayor's dialog opens (the key frames show each). The bridge
# built again and the farm past it win the level once, with three stars. The level stays the
# only board, its start and the explosion find the bridge and the bomb (the game's trace names
# nothing missing, and no picture, sound or effect it asks for is missing), and closing the
# window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_24.xml'
! grep -E 'level 24 has no|is missing' "$work/err.log" || fail "the level misses what it names"
# The gangster goes about his work on his own while the input is locked.
expect_moving 400 1000
expect_won_once 4500 5300
expect_result 24 3
expect_results 2
expect_closed_at 5400
echo "ok (won at update $won)"
