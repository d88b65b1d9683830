#!/usr/bin/env bash
# The sixth level played by clicks on the sample data in hard mode, headless on the virtual
# clock, with the input of script.txt: the level offers the supply plane's ability; once it is
# charged its first-use tutorial opens (and the profile remembers it), the plane is called by
# its button and the food of its parcel is picked up. The level has no other food, so it is won
# only with the parcel: within its gold time (three stars, stored once with the rest of the
# profile kept). The same input without the click on the button leaves the level unwon.
#   headless_test.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/scenario.sh"
source "$(dirname "$0")/../../screens/e2e/common.sh"

# run SCRIPT NAME: one headless run from the scenario's starting profiles; its digest log,
# output and saved profiles stay in $work/NAME.*.
run() {
  rm -rf "$user" && cp -r "$work/user.start" "$user"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_TRACE_BOARDS=1 \
    RAVENMOOR_INPUT_SCRIPT="$1" RAVENMOOR_MAX_UPDATES="$max_updates" RAVENMOOR_DIGEST_LOG="$work/$2.digests" \
    "$program" >"$work/$2.log" 2>"$work/$2.err"
  local code=$?
  [ "$code" -eq 0 ] || fail "$2: exit code $code: $(tail -5 "$work/$2.err")"
  cp "$user/profiles.xml" "$work/$2.profiles"
}

run "$here/script.txt" played
[ "$(grep '^board ' "$work/played.log" | awk '{ print $3, $4 }')" = '1 data\levels\level_5.xml' ] ||
  fail "not the level alone: $(grep '^board ' "$work/played.log")"

# Digest log lines are "update r=... b=... w=... p=... i=..."; column 5 is the profiles. They
# change twice: when the charged ability's tutorial opens (15 s of play after the start at
# about update 950) and when the level is won.
changes="$(awk '{ print $1, $5 }' "$work/played.digests" | uniq -f1 | sed 1d | awk '{ print $1 }' | tr '\n' ' ')"
read -r tutorial won rest <<<"$changes"
[ -n "${won:-}" ] && [ -z "${rest:-}" ] || fail "the profiles changed other than twice: $changes"
[ "$tutorial" -ge 2300 ] && [ "$tutorial" -le 2600 ] || fail "the ability's tutorial came at update $tutorial"
[ "$won" -ge 3900 ] && [ "$won" -le 4600 ] || fail "the level was won at update $won"

profile="$work/played.profiles"
grep -q '<flag name="was_drop_resources_dialog" val="yes" />' "$profile" || fail "no tutorial flag: $(cat "$profile")"
grep -q '<flag name="hard_mode" val="yes" />' "$profile" || fail "hard mode was lost: $(cat "$profile")"
grep -q '<level_result level_id="5" result="3" />' "$profile" || fail "no three-star result: $(cat "$profile")"
[ "$(grep -c '<level_result ' "$profile")" -eq 6 ] || fail "not six results: $(cat "$profile")"
grep -q '<flag name="stars_count" val="18" />' "$profile" || fail "the stars were not added: $(cat "$profile")"

# The close at update 5600 ended the run, not the update limit.
updates="$(wc -l <"$work/played.digests")"
[ "$updates" -ge 5600 ] && [ "$updates" -le 5610 ] || fail "the run ended after $updates updates"

# Without the click on the ability's button no plane comes and the food goal stays open.
grep -v ' click 640 72$' "$here/script.txt" >"$work/no_plane.txt"
[ "$(wc -l <"$work/no_plane.txt")" -eq "$(($(wc -l <"$here/script.txt") - 1))" ] || fail "the script has no click on the button"
run "$work/no_plane.txt" no_plane
grep -q '<level_result level_id="5"' "$work/no_plane.profiles" && fail "won without the plane: $(cat "$work/no_plane.profiles")"
echo "ok (tutorial at update $tutorial, won at update $won)"
