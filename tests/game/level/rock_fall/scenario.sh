# The rock fall play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the rock fall, a level of its own (a playback is not told its first board,
# so every run names it), and the run may last 45 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_38.xml"
max_updates=4500
