#!/usr/bin/env bash
# The game in full screen on an X desktop larger than its screen (1280x1024, no window manager),
# the picture stretched over the whole desktop:
#   - the full-screen window covers the desktop from its top left corner;
#   - with the system pointer shown (the held runs), the pointer is mapped through the stretch:
#     the game's pointer is drawn where the real pointer is, also past 1024x768;
#   - with the system pointer hidden over the game area (the recorded run), the real pointer is
#     held to the game's own 1024x768 at scale 1 and the game takes it there (what it records is
#     what its widgets were given), while its drawn pointer is stretched with the picture;
#   - Alt+Enter to a window and back: a drawn frame after each switch, in the new mode;
#   - a run recorded there plays to its recorded end headless on a 1920x1080 desktop.
# Skips (exit 77) without Xvfb or ImageMagick, and in a sanitizer build.
#   display_xvfb_test.sh BUILD_DIR
set -uo pipefail
build="$1"
for tool in Xvfb xwininfo import convert compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/../../../support/x_session.sh"
# Five whole runs on the X server: under the sanitizers they take longer than a test may. The
# release tree runs this check; the headless playback across desktops runs in both trees.
if grep -q '^RAVEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: a sanitizer build is too slow for five runs on the X server"
  exit 77
fi
program="$build/game/ravenmoor"
reference="$build/sampledata-reference"
[ -x "$program" ] || { echo "ravenmoor is not built: $program"; exit 1; }
[ -d "$reference/data" ] || { echo "the sample data is not built: $reference"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$reference" "$work/game"
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fail() { echo "FAILED: $*"; exit 1; }

# Scripts: updates of the splash screen, which stays on screen past update 150.
printf '50 move 960 768\n' >"$work/pointer-far.txt"
printf '50 move 320 256\n' >"$work/pointer-near.txt"
printf '50 move 640 512\n60 keydown 18\n61 key 13\n62 keyup 18\n' >"$work/toggle-once.txt"
printf '50 move 640 512\n60 keydown 18\n61 key 13\n62 keyup 18\n100 keydown 18\n101 key 13\n102 keyup 18\n' \
  >"$work/toggle-twice.txt"
printf '20 move 100 100\n50 move 1200 1000\n100 move 900 800\n120 click 900 800\n300 move 640 512\n' \
  >"$work/record.txt"

# Everything on the X server runs in one X session of its own.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -uo pipefail
program="$1"; work="$2"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RAVENMOOR_DATA_DIR="$work/game" RAVENMOOR_VIRTUAL_CLOCK=1

user() { # name: a per-user folder whose settings ask for full screen
  mkdir -p "$work/$1"
  cat >"$work/$1/settings.xml" <<'SETTINGS'
<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root IsWindowed="0" MusicVolume="30" SfxVolume="40" Muted="0" WaitForVSync="0" EnableCustomCursors="1" />
SETTINGS
}

held() { # name script: the game held at update 150, then its window's place and the screen
  local name="$1"
  user "$name"
  RAVEN_DESKTOP_SCOPE="$work/$name/desktop" RAVENMOOR_USER_DIR="$work/$name" RAVENMOOR_INPUT_SCRIPT="$work/$2" \
    RAVENMOOR_HOLD_AT=150 RAVENMOOR_HOLD_MARKER="$work/$name/held" "$program" >"$work/$name.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    [ -e "$work/$name/held" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "$work/$name/held" ]; then
    echo "$name: the game was not held"; cat "$work/$name.log"; kill "$pid" 2>/dev/null; return 1
  fi
  xwininfo -root -tree | grep '"Ravenmoor Settlement"' | head -1 >"$work/$name.window"
  import -window root "$work/$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null
  return 0
}

held pointer-far pointer-far.txt || exit 1
held pointer-near pointer-near.txt || exit 1
held toggle-once toggle-once.txt || exit 1
held toggle-twice toggle-twice.txt || exit 1

user record
RAVEN_DESKTOP_SCOPE="$work/record/desktop" RAVENMOOR_USER_DIR="$work/record" RAVENMOOR_INPUT_SCRIPT="$work/record.txt" \
  RAVENMOOR_MAX_UPDATES=600 timeout 300 "$program" record >"$work/record.log" 2>&1 ||
  { echo "record ended with $?"; cat "$work/record.log"; exit 1; }
SESSION
x_session 1280x1024 bash "$work/session.sh" "$program" "$work" || fail "the X session"

# The window's place: WIDTHxHEIGHT+X+Y as xwininfo gives it.
geometry() { grep -o '[0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*' "$work/$1.window" | head -1; }
for name in pointer-far toggle-twice; do
  [ "$(geometry "$name")" = "1280x1024+0+0" ] || fail "$name: the full-screen window is at $(geometry "$name")"
done
case "$(geometry toggle-once)" in
  1024x768+*) ;;
  *) fail "after one switch the window is at $(geometry toggle-once), not 1024x768" ;;
esac

# A drawn frame after each switch: the splash, not a black screen.
brightness() { convert "$work/$1.png" -colorspace Gray -format '%[fx:mean]' info:; }
for name in toggle-once toggle-twice; do
  awk -v b="$(brightness "$name")" 'BEGIN { exit !(b > 0.05) }' || fail "$name: nothing drawn (mean $(brightness "$name"))"
done

# The game's pointer at the real one: around (960, 768) the two shots differ (the pointer is
# there in one of them only); around (320, 256) too. Elsewhere they are the same picture.
differs() { # x y: root-mean-square difference of the 40x40 squares there
  local area="40x40+$1+$2"
  convert "$work/pointer-far.png" -crop "$area" +repage "$work/far-square.png"
  convert "$work/pointer-near.png" -crop "$area" +repage "$work/near-square.png"
  compare -metric RMSE "$work/far-square.png" "$work/near-square.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
awk -v d="$(differs 958 766)" 'BEGIN { exit !(d > 0.02) }' || fail "no pointer drawn at (960, 768): $(differs 958 766)"
awk -v d="$(differs 318 254)" 'BEGIN { exit !(d > 0.02) }' || fail "no pointer drawn at (320, 256): $(differs 318 254)"
awk -v d="$(differs 100 900)" 'BEGIN { exit !(d < 0.01) }' || fail "the shots differ away from the pointer"

# What the game took: the real pointer at scale 1, held inside (0, 0)-(1023, 767) (the clip's
# right and bottom edges are not reached), so (1200, 1000) stops at (1022, 766).
for expected in 'x="100" y="100"' 'x="1022" y="766"' 'x="900" y="766"' 'x="640" y="512"'; do
  grep -q "<mouse_move cnt=\"[0-9]*\" $expected" "$work/game/record_00.xml" ||
    fail "the game did not take the pointer at $expected: $(cat "$work/game/record_00.xml")"
done
grep -q "<mouse_down cnt=\"[0-9]*\" x=\"900\" y=\"766\"" "$work/game/record_00.xml" || fail "the click was not at (900, 766)"

# The recording plays to its recorded end on another desktop, headless.
end="$(grep '^end ' "$work/game/record_00_digest.txt" | cut -c5-)"
[ -n "$end" ] || fail "the recording has no final digest"
mkdir -p "$work/play"
cp "$work/record/settings.xml" "$work/play/"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVEN_DESKTOP=1920x1080 RAVEN_DESKTOP_SCOPE="$work/play/desktop" \
  RAVENMOOR_DATA_DIR="$work/game" RAVENMOOR_USER_DIR="$work/play" RAVENMOOR_VIRTUAL_CLOCK=1 RAVENMOOR_NO_DRAWING=1 \
  RAVENMOOR_END_PLAYBACK=1 RAVENMOOR_MAX_UPDATES=2000 "$program" play 0 >"$work/play.log" 2>&1 ||
  fail "the playback on 1920x1080 ended with $?: $(cat "$work/play.log")"
grep -q "final digest: $end" "$work/play.log" || fail "the playback ended elsewhere: $(cat "$work/play.log")"
echo "full screen at the corner, pointer drawn and taken where it is, frames after both switches, playback on another desktop matched"
