# Body of a scenario's playback_test.sh, sourced with the build folder in $build; the scenario's
# own script says what it checks.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

end="$(grep '^end ' "$here/recording/record_00_digest.txt" | cut -d' ' -f3-)"
[ -n "$end" ] || fail "the fixture has no final digest"
for audio in dummy no-such-driver; do
  rm -f "$data"/record_*
  cp "$here"/recording/record_00* "$data/"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER="$audio" RAVENMOOR_NO_DRAWING=1 RAVENMOOR_END_PLAYBACK=1 \
    RAVENMOOR_MAX_UPDATES="$max_updates" "$program" play 0 >"$work/play.log" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "play 0 with audio '$audio' ended with $code: $(grep -v ALSA "$work/play.log" | tail -5)"
  grep -q "matched through update" "$work/play.log" || fail "audio '$audio': $(grep -v ALSA "$work/play.log")"
  grep -q "final digest: .*$end" "$work/play.log" || fail "audio '$audio' ended elsewhere: $(grep -v ALSA "$work/play.log")"
  echo "audio '$audio': $(grep 'matched' "$work/play.log")"
done
echo "ok"
