# The rainy heath play-through's setting, sourced by its scripts before the shared bodies: the
# game starts straight on the rainy heath, the level of its own where every ability is offered
# and showers pass (a playback is not told its first board, so every run names it), and the
# run may last 60 seconds of game time.
export RAVENMOOR_START_BOARD="data/levels/level_40.xml"
max_updates=6000
