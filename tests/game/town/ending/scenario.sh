# The ending's setting, sourced by its scripts before the shared bodies: the game starts
# straight on the town (a playback is not told its first board, so every run names it), and the
# run may last 30 seconds of game time.
export RAVENMOOR_START_BOARD="data/town/town.xml"
max_updates=3000
