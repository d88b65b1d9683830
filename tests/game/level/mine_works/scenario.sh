# The mine works play-through's setting, sourced by its scripts before the shared bodies: the game
# starts straight on the mine works, a scenario level under level 1's id (a playback is not told
# its first board, so every run names it), and the run may last 40 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_1.xml"
max_updates=4000
