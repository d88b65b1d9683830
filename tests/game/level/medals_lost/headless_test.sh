#!/usr/bin/env bash
# The sixth level in hard mode played too slowly, headless on the virtual clock, with the input
# of script.txt: the gold medal falls at 80 s of play and opens the lost-medal tutorial once
# (the profile remembers it), the silver and bronze medals fall after it, and the level, which
# has no lost end, is still won when the plane's food comes: with no star, stored with the rest
# of the profile kept and the player's star count unchanged.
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
[ "$(grep '^board ' "$work/run.log" | awk '{ print $3, $4 }')" = '1 data\levels\level_5.xml' ] ||
  fail "not the level alone: $(grep '^board ' "$work/run.log")"

# Digest log lines are "update r=... b=... w=... p=... i=..."; column 5 is the profiles. They
# change three times: the ability's tutorial, the first lost medal's tutorial and the win. The
# level starts at about update 1000 and its clock stands while a dialog is open (the ability's
# tutorial for about 150 updates), so 80 s of play end near update 9150.
changes="$(awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d | awk '{ print $1 }' | tr '\n' ' ')"
read -r ability medal won rest <<<"$changes"
[ -n "${won:-}" ] && [ -z "${rest:-}" ] || fail "the profiles changed other than three times: $changes"
[ "$medal" -ge 9000 ] && [ "$medal" -le 9500 ] || fail "the first medal fell at update $medal"
[ "$won" -ge 14400 ] && [ "$won" -le 16400 ] || fail "the level was won at update $won"

profile="$user/profiles.xml"
grep -q '<flag name="tutorial_lose_star_shown" val="yes" />' "$profile" || fail "no lost-medal flag: $(cat "$profile")"
grep -q '<level_result level_id="5" result="0" />' "$profile" || fail "not won without a star: $(cat "$profile")"
[ "$(grep -c '<level_result ' "$profile")" -eq 6 ] || fail "not six results: $(cat "$profile")"
grep -q '<flag name="stars_count" val="15" />' "$profile" || fail "the star count changed: $(cat "$profile")"
grep -q '<flag name="hard_mode" val="yes" />' "$profile" || fail "hard mode was lost: $(cat "$profile")"

# The close at update 16800 ended the run, not the update limit.
updates="$(wc -l <"$work/digests.txt")"
[ "$updates" -ge 16800 ] && [ "$updates" -le 16810 ] || fail "the run ended after $updates updates"
echo "ok (first medal at update $medal, won at update $won)"
