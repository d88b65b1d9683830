# The saw camp play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the saw camp, the level of its own with a sawmill and a pine by a stream (a
# playback is not told its first board, so every run names it), and the run may last 30 seconds
# of game time.
export RAVENMOOR_START_BOARD="data/levels/level_14.xml"
max_updates=3000
