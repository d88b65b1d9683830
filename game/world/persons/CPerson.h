#pragma once
// Every character of a level: the main hero, workers, the sheriff, the gangster, bears,
// robbers and wolves. The level board makes one per person object of its scene and one per
// hired worker, places it on the way-point graph, gives it orders, updates it once per game
// update and owns it. A person reaches the level only through the roles of the context it is
// given, and the objects it works at only through their interaction interface.
//
// Animations: every animation the person can play is loaded when it is built (frames come
// from the shared frame-sequence cache), so nothing is loaded during play. Frame events of the
// game tuning ("interaction_actions") fire when an animation enters a frame: sounds, the
// target's particles, hit animations of trees and bushes.
//
// Walking: an order becomes a polyline from the person's position over the found route's way
// points to the end point, resampled; the person covers its walk speed in board pixels per
// update along it (a fifth of that on ladders).
//
// The person keeps its state machine (Update and the orders); its state lives in parts it
// hands out, one accessor each: what it is doing (Orders), where it is and walks (Motion), how
// it looks (Look: animations, frame events, looped sounds, drawing), what it keeps as the
// hero's opponent (Hostile) and its overlay panels (Panels). Others ask and set through the
// parts' functions; the person alone changes the rest of their state.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CInteractionAction.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/persons/CDirectionalAnimation.h"
#include "game/world/persons/CPersonHostile.h"
#include "game/world/persons/CPersonKind.h"
#include "game/world/persons/CPersonLook.h"
#include "game/world/persons/CPersonMotion.h"
#include "game/world/persons/CPersonOrders.h"
#include "game/world/persons/CPersonPanels.h"
#include "game/world/persons/CPersonSounds.h"
#include "game/world/persons/CPersonsInteractionObj.h"
#include "game/world/roles/CLevelContext.h"

class CInteractionObj;
class CPersonShelter;
class CSceneBoard;
class CWayPoint;

namespace Ruba {
class CDrawableObject;
}

class CPerson : public CDrawableDummy {
public:
    // level: the roles of the level (outlives the person); scene: the level's scene (null in
    // tests; trees and targets' particles need it); levelObject: the scene object that placed
    // the person (its property words are taken out of it; may be null); linkedIds: the
    // object's linked way-point ids.
    CPerson(const CLevelContext& level, CSceneBoard* scene, Ruba::CDrawableObject* levelObject,
            const std::string& kindName, const std::vector<int>& linkedIds);
    ~CPerson() override;
    CPerson(const CPerson&) = delete;
    CPerson& operator=(const CPerson&) = delete;

    // The current frame at the position with the person's scale, mirroring, alpha and glow,
    // and the order indicator of its person target.
    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return motion_.position_.y; }

    // --- Placing and facing.
    // Places the person; a wolf, bear or robber then makes the target that stands for it.
    void PlaceAt(float x, float y);
    // A bear's first way point; null for other kinds or an empty way list.
    CWayPoint* GetFirstLinkedObject() const;
    // Faces the target for the action (the target's interaction with an empty name); the
    // direction, kDirNone when there is no target or no such action.
    CDirection PickAnimationFrames(const std::string& actionName, bool firstWorkerTest);
    void SelectInteractionAnimName();
    void ResumeActionAnimation();

    // The look's frame events of the frame just entered, at the person's target and position.
    void FireFrameEvents(int frameIndex);

    // --- Orders.
    // Walks to the target along the route (kWalkToTarget); an empty route walks straight to the end.
    void WalkAlongPath(const std::vector<CWayPoint*>& route, CInteractionObj* newTarget, float endX,
                       float endY);
    // Searches the route itself (kWalkToWayPoint); an end point of (0, 0) means none.
    void WalkToWayPoint(CWayPoint* wayPoint, float endX, float endY);
    void WaitAt(CPersonShelter* shelter, float delay);
    void StandStill(bool restart);
    void StopWork(bool resetIdleTimer);
    void ReleaseTarget(CInteractionObj* object);
    void DismissHostile();
    // A robber's next idle update decides what it does (it had stood still for a dialog).
    void WakeRobber();
    // kCelebrateBuilding after a building is finished.
    void CelebrateBuilding();

    // --- Work and encounters.
    // Puts the person to work at the object at once, at its first work point.
    void StartWorkAt(CInteractionObj* object);
    // Frightened by something at (x, y) (a building releasing its worker for a robber).
    void StartFright(float x, float y);
    // The hero's work step on this wolf, bear or robber; true when the action is complete.
    bool ReactToPerson(CPerson& hero);
    // A wolf or bear takes the hero's action only while idle; a robber at any time (what a
    // bear's food costs its target answers).
    bool CanBeActedOn() const;
    bool IsRobberOnScreen(bool screenTest) const;
    CVector2 GetProgressPanelPoint() const;

    // --- Drawing.
    // The level's hit test: a box 1.7 times the current animation's first frame (40 by 40
    // without frames) centred on the position.
    bool HitTest(int x, int y) const;
    void DrawSortPosition(Ruba::Graphics& graphics);
    // The overlay above the person: the hourglass progress of a person the hero acts on, and
    // the info panels of wolves and bears (what the hero can do, the food still lacking).
    CPersonPanels& Panels() { return panels_; }
    // The person is about to leave the level (or is retired): orders end and nothing is held.
    void Remove();
    // The interaction object that stands for this person (wolves, bears, robbers); null for
    // the others.
    CInteractionObj* GetPersonTarget() const { return hostile_.GetPersonTarget(); }

    // --- Queries.
    bool IsBusy(bool ignoreStationed) const;
    bool CanBeReassigned() const;
    bool IsAtWork() const;
    bool IsIdle() const { return orders_.state_ == CPersonState::kIdle; }
    CInteractionObj* GetTarget() const { return orders_.target_; }
    CVector2 GetPosition() const { return motion_.position_; }
    bool IsAtPoint(float x, float y) const;
    void CheckCutOff();
    bool TryRejoin();

    // --- Per update.
    void Update(CInteractionObj* hoveredObject);

    bool IsWorker() const { return kind == CPersonKind::kWorker; }
    bool IsMainHero() const { return kind == CPersonKind::kMainHero; }
    bool IsSheriff() const { return kind == CPersonKind::kSheriff; }
    bool IsBear() const { return kind == CPersonKind::kBear; }
    bool IsRobber() const { return kind == CPersonKind::kRobber; }
    bool IsWolf() const { return kind == CPersonKind::kWolf; }
    const std::string& GetKindName() const { return kindName; }

    // --- The parts of the person's state, each with the questions and settings others may
    // ask of it; the person's own state machine changes them.
    CPersonOrders& Orders() { return orders_; }
    const CPersonOrders& Orders() const { return orders_; }
    CPersonMotion& Motion() { return motion_; }
    const CPersonMotion& Motion() const { return motion_; }
    CPersonLook& Look() { return look_; }
    const CPersonLook& Look() const { return look_; }
    CPersonHostile& Hostile() { return hostile_; }
    const CPersonHostile& Hostile() const { return hostile_; }

private:
    // Ordinary persons take fright at a wolf or robber near them; the main hero and the
    // sheriff engage one.
    void CheckEncounters();
    // Takes "wolf_use_point_shift <up|down|left|right>" and "feed_bear_cost <n>" out of the
    // object's property words; the object's words are empty afterwards.
    void ReadObjectProperties(Ruba::CDrawableObject* levelObject);
    // kHappy when the level is won (workers and the main hero celebrate in it).
    void BeHappy();
    // kCelebrateRejoin after rejoining the camp; a finished building's celebration starts with it.
    void CelebrateRejoin();
    // A robber arrived at its raid's target plays robber_feared there (kRobbing).
    void PlayRobberFeared(CInteractionObj* object);
    // A hero chasing a robber re-routes to it; true when the walking update is to end.
    bool CheckHeroChase(bool force);
    void StartleWolf(const CPerson& person);
    void StartleRobber(const CPerson& person);
    bool IsVisibleAtWork() const;
    void UpdateTrail(float dt);
    void UpdateHoverGlow(bool isHovered, float dt);
    bool UpdateWinTimer();
    bool IsGangster() const { return kind == CPersonKind::kGangster; }

    CLevelStatus& Status() const { return level_.Status(); }
    CLevelPersons& Persons() const { return level_.Persons(); }
    CWayGraphQueries& WayGraphs() const { return level_.WayGraphs(); }
    CRouteMeasureQueries& RouteMeasures() const { return level_.RouteMeasures(); }

    // Advances, wraps, and fires the events of a newly entered frame when fireEvents; the
    // result of WrapAnimation.
    bool StepAnimation(float multiplier, bool fireEvents);
    void FireIfFrameChanged(int before, bool fireEvents);
    // Lets go of the waiting-at shelter and of a standing camp being walked to.
    void ReleaseShelterAndCamp();
    void UpdateIdle();
    void UpdateIdleDecision();
    void RunGangsterScriptStep();
    void UpdateWalk();
    void Arrive(bool reachedEnd);
    void UpdatePlayOnce();
    void UpdateWaitForWorkers();
    void UpdateHappy();
    void UpdateCelebrateRejoin();
    void UpdateCelebrateBuilding();
    void StartWorkOnArrival();
    void UpdateWork();
    void UpdateRobbing();
    void UpdateFright();
    void UpdateActedOn();
    void HeroEncounters();
    void DecideRaid();
    // The wolf_feared or robber_feared frames facing the person (kFright).
    void Startle(const CPerson& person, const char* action);
    // The standing camp nearest by route (its route copied out when asked), or null.
    CInteractionObj* FindStandingCamp(std::vector<CWayPoint*>* route);
    // Walks to the camp's first work point over a route from the way point nearest the person
    // to the camp's first use way point and tells the camp; false when there is no such route.
    bool WalkToCamp(CInteractionObj* camp);
    void UpdateVanish();
    void UpdateInside();

    CLevelContext level_;
    CSceneBoard* scene_ = nullptr;
    std::string kindName;
    std::string folderName;
    CPersonKind kind = CPersonKind::kOther;
    CPersonSettings settings_;
    CPersonOrders orders_;
    CPersonMotion motion_;
    CPersonLook look_;
    CPersonHostile hostile_;
    CPersonPanels panels_;
};
