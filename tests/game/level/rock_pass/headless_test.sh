#!/usr/bin/env bash
# The rock pass played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (level 10), which waits on its
# loading screen until the first click. Nothing in it wins the level or teaches a tutorial, so
# the player's profile never changes; the level stays the only board, its people and the blast
# keep it moving between clicks, and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_10.xml'
# The level's loading screen holds it, once loaded, until the first click takes its tip away.
expect_still 260 300
# The hero walks, the gold lift works and the neighbour blasts the rock between the clicks.
expect_moving 900 1400
[ -z "$(profile_changes)" ] || fail "the profiles changed at updates $(profile_changes | tr '\n' ' ')"
expect_results 1
expect_closed_at 2700
