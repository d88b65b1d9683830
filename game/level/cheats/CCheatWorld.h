#pragma once
// What the level's developer keys and views ask of the rest of the level: the completion of
// every goal, the play time and the level file's name they show. The level board implements it.
#include <string>

class CCheatWorld {
public:
    virtual ~CCheatWorld() = default;

    // Every goal is marked done at once, as a recount does (nothing before the goals are read).
    virtual void FinishAllGoals() = 0;
    // The seconds played so far.
    virtual float GetPlayTime() = 0;
    virtual std::string GetLevelFileName() = 0;
};
