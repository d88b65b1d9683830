#!/usr/bin/env bash
# A recording replays to its recorded end on any desktop: the sample data's opening is recorded
# headless on a wide 1920x1080 desktop (the wide logical screen) and on a 1280x1024 one (the
# 4:3 screen), and each recording is played on the other desktops, the 800x600 one included
# (too small for a window: full screen is forced). The logical screen is the recording's.
#   desktop_size_playback_test.sh BUILD_DIR
set -uo pipefail
build="$1"
program="$build/game/ravenmoor"
reference="$build/sampledata-reference"
[ -x "$program" ] || { echo "ravenmoor is not built: $program"; exit 1; }
[ -d "$reference/data" ] || { echo "the sample data is not built: $reference"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/script.txt" <<'SCRIPT'
20 move 100 100
50 move 640 400
100 move 900 700
120 click 900 700
300 move 1200 700
400 click 640 400
SCRIPT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export RAVENMOOR_VIRTUAL_CLOCK=1 RAVENMOOR_NO_DRAWING=1
fail() { echo "FAILED: $*"; exit 1; }

settings() { # folder
  mkdir -p "$1"
  cat >"$1/settings.xml" <<'SETTINGS'
<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root IsWindowed="0" MusicVolume="30" SfxVolume="40" Muted="0" WaitForVSync="0" EnableCustomCursors="1" />
SETTINGS
}

for recorded in 1920x1080 1280x1024; do
  data="$work/$recorded/game"
  mkdir -p "$work/$recorded"
  cp -r "$reference" "$data"
  settings "$work/$recorded/user"
  RAVEN_DESKTOP="$recorded" RAVEN_DESKTOP_SCOPE="$work/$recorded/desktop" RAVENMOOR_DATA_DIR="$data" \
    RAVENMOOR_USER_DIR="$work/$recorded/user" RAVENMOOR_INPUT_SCRIPT="$work/script.txt" \
    RAVENMOOR_MAX_UPDATES=600 "$program" record >"$work/record.log" 2>&1 ||
    fail "record on $recorded ended with $? ($(tail -3 "$work/record.log"))"
  end="$(grep '^end ' "$data/record_00_digest.txt" | cut -c5-)"
  [ -n "$end" ] || fail "the recording on $recorded has no final digest"
  for played in 1920x1080 1280x1024 800x600; do
    settings "$work/$recorded/user-$played"
    RAVEN_DESKTOP="$played" RAVEN_DESKTOP_SCOPE="$work/$recorded/desktop-$played" RAVENMOOR_DATA_DIR="$data" \
      RAVENMOOR_USER_DIR="$work/$recorded/user-$played" RAVENMOOR_END_PLAYBACK=1 RAVENMOOR_MAX_UPDATES=2000 \
      "$program" play 0 >"$work/play.log" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "recorded on $recorded, played on $played: exit $code: $(cat "$work/play.log")"
    grep -q "final digest: $end" "$work/play.log" ||
      fail "recorded on $recorded, played on $played, ended elsewhere: $(cat "$work/play.log")"
    echo "recorded on $recorded, played on $played: matched"
  done
done
echo ok
