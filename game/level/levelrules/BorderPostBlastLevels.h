#pragma once
// Which levels end a border post with a blast, by level id: the one place that knows it. The
// level board answers its posts' question (CLevelScripts::FindBorderPostBlast) from here.
#include <string>

#include "game/world/roles/CBorderPostBlast.h"

// The blast of the level's post of that type (indian, neighbor); null when it has none.
const CBorderPostBlast* FindBorderPostBlastOfLevel(int levelId, const std::string& postType);
