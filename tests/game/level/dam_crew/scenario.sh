# The dam crew play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the dam crew, a scenario level under level 8's id (a playback is not told its
# first board, so every run names it), and the run may last 44 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_8.xml"
max_updates=4400
