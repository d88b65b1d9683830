#!/usr/bin/env bash
# The dam crew played by clicks on the sample data, headless on the virtual clock, with the input
# of script.txt: the game starts straight on the level (scenario id 8). The dam, a long work, is
# built by two settlers at once, each sent by its add-worker button to a work point of his own;
# the farm takes the logs the dam still needed, so the two wait at the stones until the pine's
# logs come in (the key frames show the two at work, and waiting). The dam and the farm win the
# level once. The level stays the only board, finds everything it names (the game's trace names
# no picture or sound missing), and closing the window ends the run cleanly. Without the pine's
# logs the dam never stands; without the second settler it stands, but later.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\scenarios\level_8.xml'
expect_still 260 300
! grep -E 'level 8 has no|is missing' "$work/err.log" || fail "the level misses what it names"
expect_won_once 3000 4000
expect_result 8 3
expect_results 2
expect_closed_at 4100
run_without '^2800 click 480 250$' 1 no_pine
grep -q '<level_result level_id="8"' "$user/profiles.xml" && fail "won without the pine's logs"
run_without '^1060 click 50 36$' 1 one_settler
grep -q '<level_result level_id="8"' "$user/profiles.xml" || fail "one settler did not build the dam"
alone="$(awk '$5 != p && NR > 1 { print $1; exit } { p = $5 }' "$work/one_settler_digests.txt")"
[ "$alone" -gt "$won" ] || fail "one settler built the dam as soon as two (won at $alone, two at $won)"
echo "ok (won at update $won; one settler alone at update $alone)"
