#!/usr/bin/env bash
# Re-makes the front-end screens's end-to-end fixtures after a change of behaviour on purpose: the
# recorded play-through (recording/record_00.*, made with `ravenmoor record` and the input
# script) and the small reference screenshots (shots/*.png, 160x96). Commit them with a
# message that says why they changed.
#   tests/game/screens/frontend/make_fixtures.sh build/release
set -uo pipefail
build="$1"
source "$(dirname "$0")/common.sh"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_DIGEST_EVERY=10 \
  RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES=6000 \
  "$program" record >"$work/record.log" 2>&1 || fail "record ended with $?: $(tail -3 "$work/record.log")"
for file in record_00.xml record_00_randoms.rnd record_00_profiles.xml record_00_digest.txt; do
  cp "$data/$file" "$here/recording/$file" || fail "record wrote no $file"
done
echo "recording: $(grep '^end ' "$here/recording/record_00_digest.txt")"

source "$here/shots.sh"
while read -r update name; do
  case "$update" in ''|'#'*) continue ;; esac
  take_shot "$update" "$work/$name.png" || fail "no screenshot at update $update"
  cp "$work/$name.png" "$here/shots/$name.png"
  echo "shot: $name at update $update"
done <"$here/shots.txt"
