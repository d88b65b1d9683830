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
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/common.sh"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_TRACE_BOARDS=1 \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_DIGEST_LOG="$work/digests.txt" \
  "$program" >"$work/run.log" 2>"$work/err.log"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -5 "$work/err.log")"

grep '^board ' "$work/run.log" >"$work/boards.txt"
cat "$work/boards.txt"
[ "$(awk '{ print $3, $4 }' "$work/boards.txt")" = '1 data\levels\level_4.xml' ] ||
  fail "not the level alone: $(cat "$work/boards.txt")"

# Digest log lines are "update r=... b=... w=... p=... i=..."; column of the board is 3, of the
# widget tree 4, of the profiles 5.
column_between() { awk -v from="$1" -v to="$2" -v c="$3" '$1 >= from && $1 <= to { print $c }' "$work/digests.txt"; }
[ "$(column_between 200 300 3 | sort -u | wc -l)" -eq 1 ] || fail "the level moved before the first click"

# Between the click on the fallen pine (update 920) and the next click (2100) the player does
# nothing: the widget tree changes only because the game opens the home dialog when the
# freed settlers are back.
[ "$(column_between 1000 2090 4 | uniq | wc -l)" -ge 2 ] || fail "no dialog opened when the track was cleared"

# The profiles changed once, when the level was won, after the settlers came home, the gold
# was dug and the wood felled.
changes="$(awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d)"
[ "$(wc -l <<<"$changes")" -eq 1 ] && [ -n "$changes" ] || fail "the profiles changed other than once: $changes"
won="${changes%% *}"
[ "$won" -ge 5300 ] && [ "$won" -le 7000 ] || fail "the level was won at update $won"
grep -q '<level_result level_id="4" result="3" />' "$user/profiles.xml" || fail "no three-star result: $(cat "$user/profiles.xml")"
[ "$(grep -c '<level_result ' "$user/profiles.xml")" -eq 5 ] || fail "not five results: $(cat "$user/profiles.xml")"
grep -q '<flag name="stars_count" val="15" />' "$user/profiles.xml" || fail "the stars were not added: $(cat "$user/profiles.xml")"
grep -q 'active_user="65 110 110 "' "$user/profiles.xml" || fail "another player is active"

# The close at update 7500 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 7500 ] && [ "$updates" -le 7510 ] || fail "the run ended after $updates updates"
echo "ok (won at update $won)"
