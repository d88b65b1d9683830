# The mill brook play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the mill brook, a level of its own (a playback is not told its first board,
# so every run names it), and the run may last 30 seconds of game time. The scenario's copy of
# the tuning allows the developer cheats, which the sample data's forbids, so that its player,
# who bears the cheat name, plays in cheat mode.
export RAVENMOOR_START_BOARD="data/levels/level_13.xml"
max_updates=3000
adjust_data() {
  sed -i 's/can_enable_cheats="0"/can_enable_cheats="1"/' "$1/data/game_settings.xml" &&
    grep -q 'can_enable_cheats="1"' "$1/data/game_settings.xml"
}
