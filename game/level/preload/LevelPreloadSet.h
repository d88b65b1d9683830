#pragma once
// The pictures a level needs before it is played, read while the loading screen shows: every
// animation file, the workers' group, the main hero's group when the level has him, the groups
// of the animals and robbers its scene shows, and the groups of its building kinds and of the
// persons those kinds bring. Goes into the shared level preload set (gLevelPreloadSet).
#include <string>

// Fills the preload set for the level file; a file that cannot be read leaves the set as it is.
// The scene the file names is read only from inside the game's data folder.
void FillLevelPreloadSet(const std::string& levelFile, bool withMainHero);
