# Body of a scenario's make_fixtures.sh, sourced with the build folder in $build; the scenario's
# own script says what it checks. With --shots-only after the build folder, the recording stays
# as it is and only the reference shots are taken again from it (after a change of the pictures,
# the drawing or the shot size, when the game's behaviour has not changed).
set -uo pipefail
e2e="$(dirname "${BASH_SOURCE[0]}")"
shots_only=0
case "${2:-}" in
  '') ;;
  --shots-only) shots_only=1 ;;
  *) echo "usage: $0 BUILD_DIR [--shots-only]"; exit 2 ;;
esac
source "$e2e/common.sh"

if [ "$shots_only" -eq 0 ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_DIGEST_EVERY=10 \
    RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$max_updates" \
    "$program" record >"$work/record.log" 2>&1 || fail "record ended with $?: $(tail -3 "$work/record.log")"
  for file in record_00.xml record_00_randoms.rnd record_00_profiles.xml record_00_digest.txt; do
    cp "$data/$file" "$here/recording/$file" || fail "record wrote no $file"
  done
fi
echo "recording: $(grep '^end ' "$here/recording/record_00_digest.txt")"

shot_compression=9
source "$e2e/shots.sh"
mkdir -p "$here/shots"
# Every shot comes from one replay, held at each update of shots.txt in turn.
take_shots || fail "not every screenshot was taken"
for i in "${!shot_names[@]}"; do
  cp "$work/${shot_names[$i]}.png" "$here/shots/${shot_names[$i]}.png"
  echo "shot: ${shot_names[$i]} at update ${shot_updates[$i]}"
done
