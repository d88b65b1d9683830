#pragma once
// What the level's developer views ask of the level's board: the play time and the level file's
// name they show. The level board implements it.
#include <string>

class CCheatWorld {
public:
    virtual ~CCheatWorld() = default;

    // The seconds played so far.
    virtual float GetPlayTime() = 0;
    virtual std::string GetLevelFileName() = 0;
};
