# The lean town visit's setting, sourced by its scripts before the shared bodies: the game starts
# straight on the town (a playback is not told its first board, so every run names it), and the
# run may last 30 seconds of game time. The scenario's copy of the town has weather (showers,
# certain to come at once for a player past the third level), its crew's way points cut down
# to one on the far west road, from which no worker reaches the windmill's site, and a tuning
# that allows the developer cheats, which its player's name (the cheat name) switches on.
export RAVENMOOR_START_BOARD="data/town/town.xml"
max_updates=3000
adjust_data() {
  local town="$1/data/town/town.xml" scene="$1/data/town/town_back.xml"
  sed -i 's|background="data/town/town_back.xml" />|background="data/town/town_back.xml">\
    <weather_summer name="rain" enabled_time="10" disabled_time="20" work_on_start_level_prob="100"\
                    need_dark_color="1" />\
</board>|' "$town" &&
    grep -q '<weather_summer ' "$town" &&
    sed -i '/markers\/path_2" .* id="1[013-5]"/d' "$scene" &&
    [ "$(grep -c 'markers/path_2"' "$scene")" -eq 1 ] &&
    sed -i 's/can_enable_cheats="0"/can_enable_cheats="1"/' "$1/data/game_settings.xml" &&
    grep -q 'can_enable_cheats="1"' "$1/data/game_settings.xml"
}
