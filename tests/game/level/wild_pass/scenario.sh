# The wild pass play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the wild pass, the level of its own with wolves, a bear and a robber
# (a playback is not told its first board, so every run names it), and the run may last 65
# seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_12.xml"
max_updates=6500
