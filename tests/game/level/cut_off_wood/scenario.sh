# The cut-off wood play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the fifth level (a playback is not told its first board, so every
# run names it), and the run may last 80 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_4.xml"
max_updates=8000
