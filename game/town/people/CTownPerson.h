#pragma once
// An inhabitant of the town map: the mayor or a townsperson. Inhabitants walk over the town
// board's person way points; a townsperson wanders between distant way points and joins
// conversations at the meeting spots, where two persons face each other and take turns in
// talking; the mayor walks from one building standing point to the next and, arriving there,
// opens one of the town dialogs the point offers. Persons that walk into each other adjust
// their speeds.
//
// Every random choice is drawn from the recorded generator, and every timer steps once per
// fixed update, so a replay of the town ends with its people where they were recorded.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/geometry/CWalkPath.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/animation/CFrameAnimation.h"
#include "game/world/persons/CDirectionalAnimation.h"
#include "game/world/persons/CPersonSound.h"

class CDigestHasher;
class CTownMeetingSpot;
class CWayPoint;
struct CInteractionAction;
struct CTownPathPoint;

class CTownDialog;
class CTownPersonHost;

namespace Ruba {
class Graphics;
} // namespace Ruba

class CTownPerson : public CDrawableDummy {
public:
    enum State { kStanding = 0, kWalking = 1, kListening = 2, kTalking = 3 };
    static constexpr const char* kDialogFolder = "data/game_dialogs/town_dialogs/";
    static constexpr const char* kTutorialDialog = "building_1_tutorial.xml";
    static constexpr const char* kZoomDialog = "zoom_scale_dialog.xml";

    // town is the town the inhabitant walks in, dialog the town's one dialog, which the mayor
    // opens (both not owned).
    CTownPerson(CTownPersonHost* town, CTownDialog* dialog, const std::string& kind, float x, float y,
                int index);
    ~CTownPerson() override;
    CTownPerson(const CTownPerson&) = delete;
    CTownPerson& operator=(const CTownPerson&) = delete;

    void Update();
    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return y_; }
    void DrawDebugPath(Ruba::Graphics& graphics) const;

    // Walks over the person way points to the goal; an end of (0, 0) means the goal plus the
    // path offset. Without a goal the person stands.
    void WalkTo(CWayPoint* goal, float endX, float endY);
    void WalkToStandingPoint(const CTownPathPoint* point);
    void GoToMeetingSpot(CTownMeetingSpot* spot);
    // Chooses a stay animation; the mayor at a standing point opens one of its dialogs.
    void Stand();
    void ShowTutorial();
    void AvoidCrowding(CTownPerson& other);
    // The rectangle that crowding compares (its centre and half its size); false while the
    // person does not walk or has no frame, when it crowds no one.
    bool GetCrowdingRect(CVector2& centre, CVector2& halfSize) const;
    void RequestLeaveConversation() { leaveRequest_ = true; }
    // A building is replacing the standing point the person heads for or stands at.
    void ReleaseTarget() { targetPoint_ = nullptr; }

    bool IsInConversation() const { return state_ == kListening || state_ == kTalking; }
    bool IsTalking() const { return state_ == kTalking; }
    bool IsMayor() const { return isMayor_; }
    int GetState() const { return state_; }
    int GetIndex() const { return index_; }
    float GetX() const { return x_; }
    float GetY() const { return y_; }
    void SetPosition(float x, float y);
    const std::string& GetKind() const { return kind_; }
    const std::string& GetVoice() const { return voice_; }
    const std::string& GetAnimationName() const { return animationName_; }
    const CTownPathPoint* GetTargetPoint() const { return targetPoint_; }
    CTownMeetingSpot* GetMeetingSpot() const { return meetingSpot_; }
    CWayPoint* GetGoalWayPoint() const { return goalWayPoint_; }
    const std::unique_ptr<CWalkPath>& GetWalkPath() const { return walkPath_; }
    int GetTalkCount() const { return talkCount_; }
    bool HasLeaveRequest() const { return leaveRequest_; }
    bool IsTutorialShown() const { return tutorialShown_; }
    bool IsDialogOpen() const { return dialogOpen_; }
    float GetWalkSpeed() const { return walkSpeed_; }
    float GetSpeedScale() const { return speedScale_; }
    float GetSpeedScaleTarget() const { return speedScaleTarget_; }
    float GetFrame() const { return frame_; }
    float GetMirror() const { return mirror_; }
    const CFrameAnimation* GetCurrentSequence() const { return current_; }
    const std::vector<CFrameAnimation>& GetStaySequences() const { return staySequences_; }
    CVector2 GetPathOffset() const { return CVector2(offsetX_, offsetY_); }
    void AddToDigest(CDigestHasher& hasher) const;

private:
    void LoadSequences();
    void SetPathOffset(bool quiet);
    // Advances the frame; true when the sequence wrapped. Events fire after the wrap while
    // walking and before it otherwise.
    bool AdvanceFrame(float multiplier, bool eventsAfterWrap);
    bool WrapFrame();
    void FireFrameEvents(int frame);
    void OnFrameEvent(const CInteractionAction& record);
    bool HasLoopedSound(const std::string& name) const;
    void UpdateSounds();
    void StopSounds();
    void UpdateSpeedScale();
    void StepWalk();
    void ChooseWalkSequence();
    void OnStayWrap();
    void WalkFar();
    // Starts the walk along the found route; false (and standing still) when there is none.
    bool StartWalk(CWayPoint* start, CWayPoint* goal, bool toWayPoint, float endX, float endY);
    void FacePartner(CFrameAnimation& rightDown, CFrameAnimation& rightUp);
    void StartListening();
    void StartTalking();
    void Listen();
    void Talk();
    // Gives up the spot the person holds outside a conversation (a walk there that could not
    // start), so that no partner waits for it forever.
    void ForgetMeetingSpot(bool freeBoth);
    void OpenPointDialog();
    CVector2 GetDrawingPoint() const;
    // Where the draw puts the frame on the screen: the drawing point through the camera, in
    // whole pixels at scale 1.
    CVector2 GetScreenPoint() const;
    const CImageEntry* GetCurrentFrame() const;

    float x_ = 0.0f;
    float y_ = 0.0f;
    float mirror_ = 1.0f;
    int state_ = kStanding;
    int index_ = 0;
    const CTownPathPoint* targetPoint_ = nullptr; // a building's, not owned
    CTownMeetingSpot* meetingSpot_ = nullptr;     // the board's, not owned
    CFrameAnimation* current_ = nullptr;          // one of the sequences below
    float frame_ = 0.0f;
    CPersonSettings settings_;
    std::string settingsName_;
    std::string kind_;
    std::string voice_;
    std::unique_ptr<CWalkPath> walkPath_;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    float progressStep_ = 0.01f;
    float progress_ = 0.0f;
    CDirection direction_ = kDirNone;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    int talkCount_ = 0;
    bool leaveRequest_ = false;
    bool tutorialShown_ = false;
    bool isMayor_ = false;
    CTownPersonHost* town_ = nullptr; // not owned
    CTownDialog* dialog_ = nullptr;   // not owned
    std::vector<CFrameAnimation> staySequences_;
    // up, right_up, right_down, right, down
    CDirectionalAnimation walk_;
    CFrameAnimation listenRightDown_;
    CFrameAnimation listenRightUp_;
    CFrameAnimation talkRightDown_;
    CFrameAnimation talkRightUp_;
    CFrameAnimation emptySequence_;
    float walkSpeed_ = 0.0f;
    std::string animationName_;
    std::vector<CPersonSound> loopedSounds_;
    CWayPoint* goalWayPoint_ = nullptr; // the board's, not owned
    float speedScaleTarget_ = 1.0f;
    float speedScale_ = 1.0f;
    float speedScaleTime_ = 0.0f;
    bool dialogOpen_ = false;
    std::string oneShotSound_;
    int oneShotChannel_ = -1;
    bool offsetQuiet_ = false;
    bool offsetChosen_ = false;
    std::vector<CWayPoint*> route_; // kept for its memory
};
