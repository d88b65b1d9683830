# The storm farm play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the fourth level (a playback is not told its first board, so every
# run names it), and the run may last 55 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_3.xml"
max_updates=5500
