#pragma once
// A frog or a rabbit that dresses a level: it sits for a while, then hops one or two walk
// cycles along the level's animal way-point graph to a node drawn at random, and hops away at
// once when the pointer comes within 30 pixels while it sits. It never acts on the game. The
// level board makes one per animal object of its scene, updates it every update, lets it test
// the pointer and draws it in depth order.
#include <memory>
#include <string>

#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/animation/CFrameAnimation.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/roles/CLevelContext.h"

class CWalkPath;
class CWayPoint;

class CAnimal : public CDrawableDummy {
public:
    // kind: frog, rabbit_summer or rabbit_winter (its person_settings entry and its pictures
    // under images/animals/<kind>/).
    CAnimal(const CLevelContext& level, const std::string& kind, float x, float y);
    ~CAnimal() override;
    CAnimal(const CAnimal&) = delete;
    CAnimal& operator=(const CAnimal&) = delete;

    // One game update (10 ms).
    void Update();
    // The board's pointer test, once per update: a resting animal with the pointer (gMouseX,
    // gMouseY) within 30 pixels starts a move at once; true when it did.
    bool FleeFromCursor();
    // The same with the pointer at (x, y).
    bool FleeFromPoint(float x, float y);

    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return y_; }

    float GetX() const { return x_; }
    float GetY() const { return y_; }
    bool IsMoving() const { return moving_; }
    float GetWalkSpeed() const { return walkSpeed_; }
    // Seconds left of the rest (0 or below: over).
    float GetPause() const { return pause_; }
    float GetFrame() const { return frame_; }
    float GetMirror() const { return mirror_; }
    int GetDirection() const { return direction_; }
    int GetCycleLimit() const { return cycleLimit_; }
    float GetProgress() const { return progress_; }
    // The animation shown: the stay one or one of the five walk ones.
    const CFrameAnimation* GetCurrentAnimation() const { return current_; }
    const CFrameAnimation& GetStayAnimation() const { return stay_; }
    // Up, down, right, right_up, right_down.
    const CFrameAnimation& GetWalkAnimation(int index) const { return walk_[index]; }
    const std::string& GetKind() const { return kind_; }

    // The squared distance within which the pointer scares a resting animal (30 pixels).
    static constexpr float kFleeDistanceSquared = 900.0f;

private:
    enum WalkIndex { kWalkUp = 0, kWalkDown, kWalkRight, kWalkRightUp, kWalkRightDown, kWalkCount };

    void StartMove();
    void MoveTo(CWayPoint* destination);
    void StopMoving();
    void UpdateMove();
    bool WrapAnimation();
    void LoadWalkAnimations(const std::string& setName);
    // Points the walk animation and the mirror at the direction.
    void TurnTo(CDirection direction);

    float x_;
    float y_;
    const CFrameAnimation* current_ = nullptr;
    float frame_ = 0.0f;
    CPersonSettings settings_;
    std::string kind_;
    const CKindTraits* traits_; // of the kind, looked up once
    float mirror_ = 1.0f;
    std::unique_ptr<CWalkPath> path_;
    float progressStep_ = 0.01f;
    float progress_ = 0.0f;
    int direction_ = kDirNone;
    CVector2 lastPosition_;
    int cycles_ = 0;
    bool moving_ = false;
    CLevelContext level_;
    CFrameAnimation stay_;
    CFrameAnimation walk_[kWalkCount];
    float walkSpeed_ = 0.0f;
    int cycleLimit_ = -1;
    float moveFrames_ = 0.0f;
    // Seconds left of the rest; every resting update lowers it by the update step.
    float pause_ = 0.0f;
};
