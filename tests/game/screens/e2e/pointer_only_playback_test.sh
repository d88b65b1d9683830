#!/usr/bin/env bash
# A recording keeps the keys, the typed characters, the wheel, the window's focus and the
# developer game speed beside the pointer, because a run that took any of them plays back
# otherwise without them. Each case plays a recording with one kind of its events left out and
# expects the playback to go apart from its recording in the game's own state (the board, the
# widgets or the profiles, not only in the count of input taken). The scenarios' recordings
# show the typing of a player's name, the cheat keys and the wheel; the focus and the game
# speed, which no scenario uses, are recorded here on the mill brook (cheat mode, which the
# game speed needs), where the whole recording is also played and matches.
#   pointer_only_playback_test.sh BUILD_DIR
set -uo pipefail
build="$1"
e2e="$(cd "$(dirname "$0")" && pwd)"
scenarios="$(cd "$e2e/../.." && pwd)"

# left_out SCENARIO ELEMENTS PART [SCRIPT UPDATES]: the scenario's recording (or, with a script,
# one recorded now from it for that many updates) played without the events named by ELEMENTS
# (an extended regular expression of element names) goes apart in PART.
left_out() (
  here="$scenarios/$1"
  local elements="$2" part="$3" script="${4:-}" updates="${5:-0}" code
  max_updates=6000
  if [ -f "$here/scenario.sh" ]; then source "$here/scenario.sh"; fi
  source "$e2e/common.sh"
  play() {
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_END_PLAYBACK=1 \
      RAVENMOOR_MAX_UPDATES="$max_updates" "$program" play 0 >"$work/play.log" 2>&1
  }
  if [ -n "$script" ]; then
    printf '%s\n' "$script" >"$work/script.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_INPUT_SCRIPT="$work/script.txt" \
      RAVENMOOR_MAX_UPDATES="$updates" "$program" record >"$work/record.log" 2>&1 ||
      fail "$1: record ended with $? ($(tail -3 "$work/record.log"))"
    play
    code=$?
    [ "$code" -eq 0 ] || fail "$1: the whole recording ended with $code: $(grep -v ALSA "$work/play.log" | head -3)"
    cp "$data/record_00.xml" "$work/recorded.xml"
  else
    cp "$here"/recording/record_00* "$data/"
    cp "$here/recording/record_00.xml" "$work/recorded.xml"
  fi
  grep -Eq "<($elements) " "$work/recorded.xml" || fail "$1: the recording holds no $elements"
  grep -Ev "<($elements) " "$work/recorded.xml" >"$data/record_00.xml"
  play
  code=$?
  [ "$code" -eq 3 ] || fail "$1 without $elements: the playback ended with $code, not 3: $(grep -v ALSA "$work/play.log" | head -3)"
  grep -q "diverged in the $part part" "$work/play.log" ||
    fail "$1 without $elements: not the $part part: $(grep -v ALSA "$work/play.log" | head -3)"
  echo "$1 without $elements: $(grep -m1 diverged "$work/play.log")"
)

left_out screens/frontend key_char widgets || exit 1
left_out level/mill_brook 'key_down|key_up' boards || exit 1
left_out town/play mouse_wheel boards || exit 1
# The window loses the focus for a second once the level has started, and the board stands still.
left_out level/mill_brook active boards "300 click 640 384
400 focus 0
500 focus 1" 700 || exit 1
# Numpad minus (virtual key 109) in cheat mode: the board gets an extra update every update.
left_out level/mill_brook game_speed boards "300 click 640 384
400 keydown 109
401 keyup 109" 700 || exit 1
echo "ok"
