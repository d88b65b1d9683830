# Shared by the end-to-end tests of the game: sourced by a scenario's script (in a folder of its
# own, holding script.txt, recording/, shots.txt and shots/) with the build folder in $build.
# Sets $here (the scenario's folder), $program, $work (removed at exit), $data (a copy of the
# sample data) and $user (a per-user folder with a windowed display setting, and the
# scenario's profiles.xml when it has one), and the hooks of a headless run on the virtual
# clock. A scenario may set $max_updates (the longest run, default 6000), export
# RAVENMOOR_START_BOARD (its first board) and define adjust_data (below) before it sources this.
# A test that runs several scenarios sets $here to each scenario's folder in turn.
here="${here:-$(cd "$(dirname "$0")" && pwd)}"
program="$build/game/ravenmoor"
reference="$build/sampledata-reference"
max_updates="${max_updates:-6000}"
[ -x "$program" ] || { echo "ravenmoor is not built: $program"; exit 1; }
[ -d "$reference/data" ] || { echo "the sample data is not built: $reference"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/game"
user="$work/user"
cp -r "$reference" "$data"
# A scenario may change its own copy of the data before anything runs on it (a tuning of its
# own, a town with weather): its scenario.sh defines adjust_data, which gets the data folder.
# The sample data itself, and every other scenario, stays as the tool wrote it.
if declare -F adjust_data >/dev/null; then
  adjust_data "$data" || { echo "FAILED: the scenario's data could not be adjusted"; exit 1; }
fi
mkdir -p "$user"
cat >"$user/settings.xml" <<'SETTINGS'
<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root IsWindowed="1" MusicVolume="30" SfxVolume="40" Muted="0" WaitForVSync="0" EnableCustomCursors="1" />
SETTINGS
if [ -f "$here/profiles.xml" ]; then cp "$here/profiles.xml" "$user/profiles.xml"; fi
# The per-user files as the scenario starts: every screenshot run starts again from them (see
# shots.sh), whatever a recording or an earlier run in this folder has saved since.
cp -r "$user" "$work/user.start"

export RAVEN_DESKTOP_SCOPE="$work/desktop"
export RAVENMOOR_DATA_DIR="$data" RAVENMOOR_USER_DIR="$user" RAVENMOOR_VIRTUAL_CLOCK=1
# In a sanitizer build: the X11 video driver's system libraries keep a few allocations of
# their own to the end; they are not the program's.
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() { echo "FAILED: $*"; exit 1; }

# run_headless MAX_UPDATES: the scenario's script.txt played headless on the virtual clock, each
# board that becomes current traced in $work/run.log and the digest of every update in
# $work/digests.txt ("update r=... b=... w=... p=... i=...", the profiles in column 5); a run
# that does not end cleanly fails the test.
run_headless() {
  local code
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RAVENMOOR_NO_DRAWING=1 RAVENMOOR_TRACE_BOARDS=1 \
    RAVENMOOR_INPUT_SCRIPT="$here/script.txt" RAVENMOOR_MAX_UPDATES="$1" RAVENMOOR_DIGEST_LOG="$work/digests.txt" \
    "$program" >"$work/run.log" 2>"$work/err.log"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -5 "$work/err.log")"
}

# list_boards: the traced boards ("board update kind file", in order) into $work/boards.txt, shown.
list_boards() {
  grep '^board ' "$work/run.log" >"$work/boards.txt"
  cat "$work/boards.txt"
}

# profile_changes: the updates at which the players' profiles changed, one a line.
profile_changes() { awk '{ print $1, $5 }' "$work/digests.txt" | uniq -f1 | sed 1d | awk '{ print $1 }'; }
