#!/usr/bin/env bash
# The drilling survey played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 9, from a file of its own outside
# the campaign's), where the start hides the farm's place under the cracked ground; the hero's look
# at the marked spot brings the drilling rig's place it hid and opens the mayor's dialog about the
# rig; the rig built splits the ground open and brings the farm's place, and the farm built there
# wins the level (the key frames show the dialogs; the input opens none). The level stays the only
# board, the game's script finds every object it names (its trace names nothing missing, and no
# picture or sound it asks for is missing), the level is won once, with three stars, and closing the
# window ends the run cleanly. The same input without the clicks named below wins nothing: without
# the rig the farm's place stays hidden, so the click on it builds nothing. The dialog shows in the
# digests as the one change of the widget tree between the look-over order and the click that ends
# it.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_9.xml'
expect_still 260 300
expect_dialog_between 600 1590
! grep -E 'level 9 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 3900 4600
expect_result 9 3
expect_results 2
expect_closed_at 4700
run_without ' 860 300$' 2 no_rig
grep -q '<level_result level_id="9"' "$user/profiles.xml" && fail "won without them: $(cat "$user/profiles.xml")"
echo "ok (dialog at update $dialog, won at update $won)"
