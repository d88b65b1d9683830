#!/usr/bin/env bash
# The program itself, headless: `ravenmoor record` of a scripted run on test data, then
# `ravenmoor play 0` with and without a sound device ends in the recorded state; a recording
# changed after the fact is caught; missing data ends the program with its exit code.
#   ravenmoor_playback_test.sh BUILD_DIR
set -uo pipefail
build="$1"
program="$build/game/ravenmoor"
[ -x "$program" ] || { echo "ravenmoor is not built: $program"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/game"
mkdir -p "$data/data/splashes" "$data/data/town" "$work/user"
printf '\xef\xbb\xbf-1 Ravenmoor test\n150 Newcomer\n' >"$data/data/gametexts.txt"
echo '<root level_type="splash_screen"/>' >"$data/data/splashes/splashes.xml"
echo '<root level_type="town_board"/>' >"$data/data/town/town.xml"
cat >"$work/script.txt" <<'SCRIPT'
10 move 300 200
25 click 300 200
26 click 310 210 right
40 text hello
60 move 900 500
90 key 13
SCRIPT

export SDL_VIDEODRIVER=dummy
export RAVEN_DESKTOP_SCOPE="$work/desktop"
export RAVENMOOR_USER_DIR="$work/user"
export RAVENMOOR_VIRTUAL_CLOCK=1 RAVENMOOR_NO_DRAWING=1 RAVENMOOR_DIGEST_EVERY=1
fail() { echo "FAILED: $*"; exit 1; }

# No data: a message and exit code 2.
RAVENMOOR_DATA_DIR="$work/nowhere" "$program" >"$work/nodata.log" 2>&1
code=$?
[ "$code" -eq 2 ] || fail "without data the exit code is $code, not 2"
grep -q "game data was not found" "$work/nodata.log" || fail "no message without data"

export RAVENMOOR_DATA_DIR="$data"
SDL_AUDIODRIVER=dummy RAVENMOOR_INPUT_SCRIPT="$work/script.txt" RAVENMOOR_MAX_UPDATES=150 \
  "$program" record >"$work/record.log" 2>&1 || fail "record ended with $? ($(tail -3 "$work/record.log"))"
for file in record_00.xml record_00_randoms.rnd record_00_profiles.xml record_00_digest.txt; do
  [ -f "$data/$file" ] || fail "record wrote no $file"
done
grep -q '<mouse_down cnt=' "$data/record_00.xml" || fail "the clicks were not recorded"
grep -q '<key_char cnt=' "$data/record_00.xml" || fail "the typing was not recorded"
end="$(grep '^end ' "$data/record_00_digest.txt" | cut -c5-)"
[ -n "$end" ] || fail "the recording has no final digest"

play() { # audio driver, expected exit code
  RAVENMOOR_END_PLAYBACK=1 RAVENMOOR_MAX_UPDATES=2000 SDL_AUDIODRIVER="$1" "$program" play 0 >"$work/play.log" 2>&1
  local code=$?
  [ "$code" -eq "$2" ] || fail "play 0 with audio '$1' ended with $code, not $2: $(cat "$work/play.log")"
}
for audio in dummy no-such-driver; do
  play "$audio" 0
  grep -q "matched through update 150" "$work/play.log" || fail "audio '$audio': $(cat "$work/play.log")"
  grep -q "final digest: $end" "$work/play.log" || fail "audio '$audio' ended elsewhere: $(cat "$work/play.log")"
done

# A press moved after the recording: the replay names where it went apart.
sed -i 's/x="300"/x="301"/g' "$data/record_00.xml"
play dummy 3
grep -q "diverged in the widgets part" "$work/play.log" || fail "no divergence named: $(cat "$work/play.log")"
echo "ok"
