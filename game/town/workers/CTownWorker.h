#pragma once
// A worker of the town map. It waits unseen at its home until the town sends it to a work
// point of a bought building; it walks there, waits until the rest of its crew has come, and
// the last of the crew to arrive starts the building's construction (or clearing, or upgrade).
// The crew works until the building's process ends, then each worker stands a moment and walks
// home, where it disappears again.
//
// The crew is the workers the town actually sent: a worker waits only while another worker of
// its crew is still on the way, so a crew that the town could only partly send still starts.
//
// A small figure of its own (not a level person): numbered frame sequences from
// images/persons/worker/, with the frame events of the game tuning's "worker" actions.
// Everything steps once per fixed update; every random choice is a recorded one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/persons/CDirectionalAnimation.h"

class CTownBuilding;
class CTownWorkerHost;
class CWalkPath;
struct CPersonSettings;

class CTownWorker : public CDrawableDummy {
public:
    enum State { kIdle = 0, kWalking = 1, kWaitingForCrew = 2, kWorking = 3 };
    static constexpr const char* kKindName = "worker";

    // Home and position at (x, y); the host is borrowed and outlives the worker.
    CTownWorker(CTownWorkerHost* host, float x, float y);
    ~CTownWorker() override;
    CTownWorker(const CTownWorker&) = delete;
    CTownWorker& operator=(const CTownWorker&) = delete;

    void Update();
    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return position_.y; }

    // Walks from where it stands through the corners to the end point; with a target it works
    // there on arrival, without one it is on its way home.
    void WalkTo(const std::vector<CVector2>& corners, CTownBuilding* target, const CVector2& end);
    void SetAlwaysShown() { alwaysShown_ = true; }
    // Hidden and still for this long (and one update more) before it acts.
    void SetStartDelay(float seconds) { startDelay_ = seconds; }

    // Idle, or walking home: free to be sent.
    bool IsIdle() const { return state_ == kIdle || (state_ == kWalking && target_ == nullptr); }
    bool IsWalkingTo(const CTownBuilding* building) const {
        return state_ == kWalking && target_ == building;
    }
    bool IsServing(const CTownBuilding* building) const {
        return (state_ == kWaitingForCrew || state_ == kWorking) && target_ == building;
    }
    bool IsWaitingAt(const CTownBuilding* building) const {
        return state_ == kWaitingForCrew && target_ == building;
    }

    State GetState() const { return state_; }
    CTownBuilding* GetTarget() const { return target_; }
    CVector2 GetPosition() const { return position_; }
    CVector2 GetHome() const { return home_; }
    float GetStartDelay() const { return startDelay_; }
    bool IsAtHome() const { return atHome_; }
    bool IsAlwaysShown() const { return alwaysShown_; }
    float GetFrame() const { return frame_; }
    const std::string& GetAnimationName() const { return animationName_; }
    int GetDirection() const { return direction_; }
    float GetMirror() const { return mirror_; }

private:
    void LoadAnimations();
    // Advances the frame of the current sequence; true when it wrapped.
    bool AdvanceFrame(bool eventsAfterWrap);
    void FireFrameEvents(int frame);
    void StepWalk();
    void Arrive();
    void StartWork();
    void BecomeIdle();
    void TryWalkHome();
    void PickSpeedFactor();

    CVector2 position_;
    float mirror_ = 1.0f;
    CTownBuilding* target_ = nullptr; // borrowed from the town
    State state_ = kIdle;
    float startDelay_ = 0.0f;
    bool alwaysShown_ = false;
    bool atHome_ = true;
    const CFrameAnimation* current_ = nullptr;
    float frame_ = 0.0f;
    const CPersonSettings* settings_ = nullptr;
    float progress_ = 0.0f;
    int direction_ = kDirNone;
    CVector2 lastPosition_;
    CTownWorkerHost* host_;
    CFrameAnimation stay_;
    std::map<std::string, CDirectionalAnimation> interactions_;
    // up, right_up, right_down, right, down
    CDirectionalAnimation walk_;
    std::unique_ptr<CWalkPath> walkPath_;
    float walkSpeed_ = 1.0f;
    float progressStep_ = 1.0f;
    std::string animationName_ = "stay";
    float speedFactor_ = 1.0f;
    CVector2 home_;
};
