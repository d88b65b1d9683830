# The gold survey play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the gold survey, a scenario level under level 5's id (a playback is not told
# its first board, so every run names it), and the run may last 47 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_5.xml"
max_updates=4700
