# The supply drop play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the sixth level (a playback is not told its first board, so every
# run names it), and the run may last 60 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_5.xml"
max_updates=6000
