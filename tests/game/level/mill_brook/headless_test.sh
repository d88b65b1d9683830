#!/usr/bin/env bash
# The mill brook played in cheat mode on the sample data, headless on the virtual clock, with the
# input of script.txt: the game starts straight on the level (id 13, a level of its own), whose
# banner and brook bend through triangle meshes (the brook's shipped in the binary keyframe form),
# whose water wheel is a looped video scene object and whose way points carry property words; the
# scenario's tuning allows cheats and its player bears the cheat name. The level stays the only board and nothing it names is missing; the
# developer keys work: with the fast work switched on (F3), F4 wins the level at once, its goals
# left as they stand, with three stars, and closing the window ends the run cleanly.
# Without F3, F4 does nothing and the level is not won; and on the sample data's own tuning,
# which forbids cheats, the same input wins nothing either. (The key frames show F2's stores, the
# developer views of F1 and the fast work's notice.)
#   headless_test.sh BUILD_DIR
build="$1"
source "$(dirname "$0")/scenario.sh"
export RAVENMOOR_TRACE=1
source "$(dirname "$0")/../../screens/e2e/level_run.sh"

expect_only_board 'data\levels\level_13.xml'
expect_still 260 290
! grep -E 'is missing|cannot be read|WARNING' "$work/err.log" || fail "the level misses what it names"
expect_won_once 1600 1610
expect_result 13 3
[ "$(grep -c '<level_result ' "$user/profiles.xml")" -eq 2 ] || fail "not 2 results: $(cat "$user/profiles.xml")"
expect_closed_at 2800
run_without ' key 114$' 1 no_fast_work
grep -q '<level_result level_id="13"' "$user/profiles.xml" && fail "F4 won without F3: $(cat "$user/profiles.xml")"

# The same input on the sample data as the tool wrote it, whose tuning forbids cheats.
cp -r "$reference" "$work/plain"
rm -rf "$user" && cp -r "$work/user.start" "$user"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_DATA_DIR="$work/plain" \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" \
  RAVENMOOR_DIGEST_LOG="$work/plain_digests.txt" "$program" >"$work/plain.log" 2>&1 || fail "the plain run ended with $?"
grep -q '<level_result level_id="13"' "$user/profiles.xml" && fail "won without cheat mode: $(cat "$user/profiles.xml")"
echo "ok (won at update $won)"
