# Shared by the front-end screens' end-to-end tests: sourced with the build folder in $build.
# Sets $program, $work (removed at exit), $data (a copy of the sample data) and $user (a
# per-user folder with a windowed display setting and one player, Ann, who has finished the
# first level with three stars, so the game starts in the town), and the hooks of a headless
# run on the virtual clock.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$build/game/ravenmoor"
reference="$build/sampledata-reference"
[ -x "$program" ] || { echo "ravenmoor is not built: $program"; exit 1; }
[ -d "$reference/data" ] || { echo "the sample data is not built: $reference"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/game"
user="$work/user"
cp -r "$reference" "$data"
mkdir -p "$user"
cat >"$user/settings.xml" <<'SETTINGS'
<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root IsWindowed="1" MusicVolume="30" SfxVolume="40" Muted="0" WaitForVSync="0" EnableCustomCursors="1" />
SETTINGS
cat >"$user/profiles.xml" <<'PROFILES'
<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root active_user="65 110 110 ">
    <user name="65 110 110 ">
        <flags>
            <flag name="stars_count" val="3" />
            <flag name="tech_user" val="no" />
        </flags>
        <level_results>
            <level_result level_id="0" result="3" />
        </level_results>
    </user>
</root>
PROFILES

export RAVEN_DESKTOP_SCOPE="$work/desktop"
export RAVENMOOR_DATA_DIR="$data" RAVENMOOR_USER_DIR="$user" RAVENMOOR_VIRTUAL_CLOCK=1
# In a sanitizer build: the X11 video driver's system libraries keep a few allocations of
# their own to the end; they are not the program's.
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() { echo "FAILED: $*"; exit 1; }
