#!/usr/bin/env bash
# The blocked track played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 3, from a file of its own outside
# the campaign's). Orders beyond the fallen pine (the gold hill, the coal mine's place) only show
# the blocked way from the camp (the key frames show the trail), and a click on the bear, whose
# feeding needs more food than the camp has, only shows what is missing: they send nobody and
# queue nothing, so the board goes the same without them. The fallen pine is ordered while the only
# settler is busy at the home pine; the order waits in the queue and is carried out once he is
# done, which clears the track, brings the stranded settler home and wins the level once, with
# three stars. Before that, a second click took the first order back and a right click emptied
# the queue of the next: without the last order nobody clears the pine, and without the right
# click the last click only takes the order still queued back. The level stays the only board,
# finds everything it names, and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_3.xml'
expect_still 260 300
! grep -E 'level 3 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 1500 2600
expect_result 3 3
expect_results 2
expect_closed_at 3600
# The board's state column: the same with and without the clicks beyond the pine and on the bear.
awk '{ print $1, $3 }' "$work/digests.txt" >"$work/board.txt"
run_without '^\(500 click 960 500\|600 click 1100 320\|740 click 430 600\)$' 3 no_blocked_clicks
awk '{ print $1, $3 }' "$work/no_blocked_clicks_digests.txt" | cmp -s - "$work/board.txt" ||
  fail "a click beyond the fallen pine or on the bear changed the board"
run_without '^1050 click 690 462$' 1 no_last_order
grep -q '<level_result level_id="3"' "$user/profiles.xml" && fail "won without the last order: the queue was not emptied"
run_without '^1000 click 690 462 right$' 1 no_right_click
grep -q '<level_result level_id="3"' "$user/profiles.xml" && fail "won without the right click: the last click did not take the queued order back"
echo "ok (won at update $won)"
