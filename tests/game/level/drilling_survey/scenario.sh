# The drilling survey play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the drilling survey, a scenario level under level 9's id (a playback is not
# told its first board, so every run names it), and the run may last 49 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_9.xml"
max_updates=4900
