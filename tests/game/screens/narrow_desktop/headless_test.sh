#!/usr/bin/env bash
# The level map and the first level on a 5:4 desktop, headless on the virtual clock with the
# input of script.txt: the game lays itself out on its 1024-wide screen (the recorded fixture
# keeps that screen); the first icon, at its place on that screen, opens the first level, and
# closing the window over it ends the run cleanly, with the profile as it was.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../e2e/common.sh"

grep -q '<root width="1024" height="768">' "$here/recording/record_00.xml" ||
  fail "the fixture was not recorded on the 1024-wide screen: $(head -c 200 "$here/recording/record_00.xml")"

run_headless "$max_updates"
list_boards
awk '{ print $3, $4 }' "$work/boards.txt" >"$work/walk.txt"
printf '2 data\\select_level\\select_level.xml\n1 data\\levels\\level_0.xml\n' >"$work/expected.txt"
diff "$work/expected.txt" "$work/walk.txt" >/dev/null || fail "not the expected walk: $(cat "$work/walk.txt")"
[ -z "$(profile_changes)" ] || fail "the profiles changed at updates $(profile_changes | tr '\n' ' ')"
echo "ok"
