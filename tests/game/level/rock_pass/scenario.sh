# The rock pass play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the rock pass, the level of its own (loaded as level 10, whose
# neighbour blasts the pass open) with the neighbour's toll gate, an indian trading post and a
# gold lift (a playback is not told its first board, so every run names it), and the run may
# last 28 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_10.xml"
max_updates=2800
