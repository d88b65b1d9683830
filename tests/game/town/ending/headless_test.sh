#!/usr/bin/env bash
# The end of the game on the sample data, headless on the virtual clock, with the input of
# script.txt: the game starts straight on the town for a player whose profile holds the lava
# dam's result (level 39, the last level) and who has not seen the end. Once the town shows, the
# end-of-game dialog (data/game_dialogs/game_finished_dialog.xml) opens by itself, and the profile
# marks it seen ("was_end_dialog") then and at no other time; its pages wait for the clicks, the
# town stays the only board, and closing the window ends the run cleanly.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_town_alone
! grep -E 'game_finished_dialog.xml.*missing|is missing' "$work/err.log" || fail "the ending misses what it names"

# The dialog is opened by the town itself, after the splash clicks and before the page clicks.
expect_dialog_between 420 990
changes="$(profile_changes)"
[ "$(wc -l <<<"$changes")" -eq 1 ] && [ "$changes" -ge 420 ] && [ "$changes" -le 990 ] ||
  fail "the profiles changed other than once when the dialog opened: $changes"
grep -q '<flag name="was_end_dialog" val="yes" />' "$user/profiles.xml" ||
  fail "the end is not marked seen: $(cat "$user/profiles.xml")"
expect_results 7
expect_closed_at 2600
echo "ok (the end opened at update $dialog)"
