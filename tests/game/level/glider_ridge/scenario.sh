# The glider ridge play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the glider ridge, the level of its own where the sheriff flies off
# from a launch ramp (a playback is not told its first board, so every run names it), and the
# run may last 35 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_26.xml"
max_updates=3500
