# The dry lake play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the dry lake, a level of its own (a playback is not told its first board,
# so every run names it), and the run may last 50 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_11.xml"
max_updates=5000
