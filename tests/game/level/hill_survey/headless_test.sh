#!/usr/bin/env bash
# The hill survey played by clicks on the sample data, headless on the virtual clock, with the input
# of script.txt: the game starts straight on the level (id 2, from a file of its own outside the
# campaign's), where the hero's look at the marked spot brings the gold hill it hid and opens the
# mayor's dialog, its arrow below the hill pointing up at it; a settler digs the hill's first gold,
# which wins the level (the key frames show the dialogs; the input opens none). The level stays the
# only board, the game's script finds every object it names (its trace names nothing missing, and no
# picture or sound it asks for is missing), the level is won once, with three stars, and closing the
# window ends the run cleanly. The same input without the clicks named below wins nothing: the hill
# stays hidden without the survey, so nobody digs it. The dialog shows in the digests as the one
# change of the widget tree between the look-over order and the click that ends it, and without the
# survey there is none.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_2.xml'
expect_still 260 300
expect_dialog_between 600 1590
! grep -E 'level 2 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 2600 3000
expect_result 2 3
expect_results 2
expect_closed_at 3100
run_without ' 750 300$' 2 no_survey
grep -q '<level_result level_id="2"' "$user/profiles.xml" && fail "won without them: $(cat "$user/profiles.xml")"
[ -z "$(widget_changes 600 1590 "$work/no_survey_digests.txt")" ] || fail "a dialog opened without the survey"
echo "ok (dialog at update $dialog, won at update $won)"
