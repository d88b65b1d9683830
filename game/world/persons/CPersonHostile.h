#pragma once
// What a wolf, bear or robber keeps as the main hero's opponent (and the hero and sheriff as
// theirs): the interaction object that stands for it, whether it is at its post (a robber at
// its hide-out, the sheriff at home), engaged by the hero, how long a robber has been on
// screen, its last raid's target, a bear's food price and the gangster's scripted step.
#include <memory>
#include <string>

#include "game/foundation/geometry/CVector2.h"
#include "game/world/persons/CPersonKind.h"
#include "game/world/persons/CPersonsInteractionObj.h"
#include "game/world/roles/CLevelContext.h"

class CInteractionObj;
class CPerson;
class CPersonMotion;

namespace testsupport {
class PersonAccess;
}

class CPersonHostile {
public:
    // Takes "wolf_use_point_shift <up|down|left|right>" (where the hero stands to scare the
    // wolf, 50 pixels off it) and "feed_bear_cost <n>" out of the level object's words.
    void ReadPropertyWords(const std::string& text);
    // Makes, once, the hero's target of a wolf, bear or robber at the person's position: what
    // the hero plays there, where he stands and the way point he walks to, by kind. Nothing
    // for other kinds. person owns the part and outlives the target; level outlives both.
    void MakeTarget(CPerson& person, const CLevelContext& level, CPersonKind kind,
                    const CPersonMotion& motion);
    // Once per update: the target's keyframe animation, whether it is hovered, and how long a
    // robber out of its hide-out (robberOut) has been on screen at the position.
    void Update(CInteractionObj* hoveredObject, bool robberOut, CVector2 position, float dt);
    // A robber's target goes where the robber walks.
    void MoveTargetTo(CVector2 position);
    // The hero or the sheriff sets out after the robber, or lets it be.
    void SetEngaged(bool engaged) { engaged_ = engaged; }

    // The interaction object that stands for the person (wolves, bears, robbers); null for
    // the others.
    CPersonsInteractionObj* GetPersonTarget() const { return personTarget_.get(); }
    // A wolf at its post, a robber at its hide-out, the sheriff at home.
    bool IsAtHome() const { return homeFlag_; }
    // A robber the hero or the sheriff has set out after.
    bool IsEngaged() const { return engaged_; }
    float GetRobberOnScreenTime() const { return robberOnScreenTime_; }
    CInteractionObj* GetLastRaidTarget() const { return lastRaidTarget_; }
    CVector2 GetUsePointShift() const { return usePointShift_; }
    // The food a bear eats.
    int GetFeedCost() const { return feedCost_; }
    // The pointer is on the person's target.
    bool IsHovered() const { return hovered_; }

private:
    friend class CPerson;
    friend class testsupport::PersonAccess;

    std::unique_ptr<CPersonsInteractionObj> personTarget_;
    bool engaged_ = false;
    bool homeFlag_ = true;
    bool hovered_ = false;
    float robberOnScreenTime_ = 0.0f;
    int feedCost_ = 10;
    CVector2 usePointShift_;
    int gangsterScriptStep_ = 1;
    CInteractionObj* lastRaidTarget_ = nullptr; // not owned
};
