#!/usr/bin/env bash
# The glider ridge played by clicks on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level, which waits on its loading screen
# until the first click. The glider is built and the sheriff flies off on it; the level, whose
# goals keep it going, is not won and the profile never changes. The level stays the only
# board, its people keep moving between clicks, and closing the window ends the run cleanly.
# The same input without the order to build the glider ends elsewhere: nobody flies.
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_26.xml'
expect_still 200 300
expect_moving 1800 2400
[ "$(awk '{ print $5 }' "$work/digests.txt" | sort -u | wc -l)" -eq 1 ] || fail "the profiles changed"
expect_results 1
expect_closed_at 3000
with_glider="$(tail -1 "$work/digests.txt" | cut -d' ' -f2-4)"
run_without ' click 1120 240$' 1 no_glider
[ "$with_glider" != "$without" ] || fail "the glider changed nothing: $without"
echo "ok"
