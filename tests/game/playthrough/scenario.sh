# The whole-game play-through's setting, sourced by its scripts before the shared bodies: a new
# player (no profiles file) starts the game as it ships, with the splash screens, and the run
# may last 630 seconds of game time (the exit button ends it a little before).
max_updates=63000
