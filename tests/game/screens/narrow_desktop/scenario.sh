# The 5:4 desktop's setting, sourced by its scripts before the shared bodies: a desktop of
# 1280x1024, where the game lays itself out on its 1024-wide screen (the recording keeps that
# screen, so a playback shows it on any desktop, and the shots are taken on an X screen of the
# same size); the game starts straight on the level map (a playback is not told its first
# board, so every run names it), and the run may last 25 seconds of game time.
export RAVEN_DESKTOP=1280x1024
export RAVENMOOR_START_BOARD="data/select_level/select_level.xml"
shot_screen=1280x1024
max_updates=2500
