# The blocked track play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the blocked track, a scenario level under level 3's id (a playback is not
# told its first board, so every run names it), and the run may last 40 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/scenarios/level_3.xml"
max_updates=4000
