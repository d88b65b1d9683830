# The hill survey play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the hill survey, a scenario level under level 2's id (a playback is not
# told its first board, so every run names it), and the run may last 32 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_2.xml"
max_updates=3200
