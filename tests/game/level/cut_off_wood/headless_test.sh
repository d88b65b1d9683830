#!/usr/bin/env bash
# The fifth level played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level, which waits on its loading screen
# until the first click; the start dialog is clicked away and a settler is sent to clear the
# pine fallen across the track; once it is cleared the two stranded settlers come home and the
# game opens the home dialog by itself; after it the hills are dug and the pines felled, and
# the level is won once: the result is stored in the player's profile with three stars while
# the rest of the profile is kept; the level stays the only board, and closing the window over
# the result dialog ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_4.xml'
expect_still 200 300
# Between the click on the fallen pine (update 920) and the next click (2100) the player does
# nothing: the widget tree (column 4) changes only because the game opens the home dialog when
# the freed settlers are back.
[ "$(column_between 1000 2090 4 | uniq | wc -l)" -ge 2 ] || fail "no dialog opened when the track was cleared"
# Won once, after the settlers came home, the gold was dug and the wood felled.
expect_won_once 5300 7000
expect_result 4 3
expect_results 5
grep -q '<flag name="stars_count" val="15" />' "$user/profiles.xml" || fail "the stars were not added: $(cat "$user/profiles.xml")"
expect_closed_at 7500
echo "ok (won at update $won)"
