#!/usr/bin/env bash
# The third level played by clicks on the sample data in hard mode, headless on the virtual
# clock, with the input of script.txt: the game starts straight on the level, which waits on
# its loading screen until the first click; the start dialog's question is answered, two
# settlers are hired, the farm is built and worked and its food picked up, and the level is
# won within its gold-medal time, once: the result is stored in the player's profile with
# three stars while the rest of the profile (hard mode among it) is kept; the level stays the
# only board, its people keep working between clicks, and closing the window over the result
# dialog ends the run cleanly.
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

# The level is the first board and the only one: no fall back to the town or the opening.
grep '^board ' "$work/run.log" >"$work/boards.txt"
cat "$work/boards.txt"
[ "$(awk '{ print $3, $4 }' "$work/boards.txt")" = '1 data\levels\level_2.xml' ] ||
  fail "not the level alone: $(cat "$work/boards.txt")"

# Digest log lines are "update r=... b=... w=... p=... i=..."; column of the board is 3, of the
# profiles 5.
column_between() { awk -v from="$1" -v to="$2" -v c="$3" '$1 >= from && $1 <= to { print $c }' "$work/digests.txt"; }
# The loading screen holds the level still until the click that takes its tip away (300).
[ "$(column_between 200 300 3 | sort -u | wc -l)" -eq 1 ] || fail "the level moved before the first click"
# Between two pick-ups (4800 and 5650) the farm works and the settlers walk on their own: the
# board changes on every update.
still="$(column_between 4810 5600 3 | uniq -d | wc -l)"
[ "$still" -eq 0 ] || fail "the level stood still for $still updates without input"

# The profiles changed once, when the level was won: about a minute of play after the start
# dialog, once the farm had brought in its food.
changes="$(awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d)"
[ "$(wc -l <<<"$changes")" -eq 1 ] && [ -n "$changes" ] || fail "the profiles changed other than once: $changes"
won="${changes%% *}"
[ "$won" -ge 5000 ] && [ "$won" -le 6500 ] || fail "the level was won at update $won"
# Three stars (within the gold-medal time on the hard-mode clock), the earlier results, the
# hard mode and the player kept.
grep -q '<level_result level_id="2" result="3" />' "$user/profiles.xml" || fail "no three-star result: $(cat "$user/profiles.xml")"
for level in 0 1; do
  grep -q "<level_result level_id=\"$level\" result=\"3\" />" "$user/profiles.xml" || fail "the result of level $level is lost"
done
grep -q '<flag name="hard_mode" val="yes" />' "$user/profiles.xml" || fail "hard mode is lost"
grep -q 'active_user="65 110 110 "' "$user/profiles.xml" || fail "another player is active"
[ "$(grep -c '<level_result ' "$user/profiles.xml")" -eq 3 ] || fail "not three results: $(cat "$user/profiles.xml")"

# The close at update 7000 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 7000 ] && [ "$updates" -le 7010 ] || fail "the run ended after $updates updates"
echo "ok (won at update $won)"
