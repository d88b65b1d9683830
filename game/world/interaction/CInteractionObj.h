#pragma once
// Everything on a level map that a person is sent to act on: buildings, resource producers
// and the targets that stand for persons the main hero acts on. The level board keeps them,
// asks them whether an order may start, takes and refunds the price of actions through them
// and hands them to persons as targets; persons ask them where to stand, which interaction to
// play and, every frame of work, let them do the work.
//
// The operations below are the whole interface in its fixed order. Those without a body here
// every class defines; the others have the plain default written beside them, which a class
// keeps unless it needs more.
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/world/interaction/CInteractionObjKind.h"
#include "game/world/interaction/OrderPrice.h"

class CWayGraphQueries;
class CPerson;
class CSceneBoard;
class CWayPoint;

namespace Ruba {
class CBaseBoard;
class Graphics;
} // namespace Ruba

class CInteractionObj {
public:
    // Both position pairs at (x, y); the kind name twice. A kind name that could leave a
    // data folder (it becomes part of settings, layout and frame paths) is kept empty.
    CInteractionObj(float x, float y, const std::string& kindName);
    virtual ~CInteractionObj();
    CInteractionObj(const CInteractionObj&) = delete;
    CInteractionObj& operator=(const CInteractionObj&) = delete;

    // Whether an order can start now: checkPrice tests the price of the plain order
    // (PriceOf(kActionNone)), acceptIdle lets an idle object take it, showShortage shows what
    // is missing.
    virtual bool CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) = 0;
    // One frame of the person's work here; true when its work step has ended.
    virtual bool DoWork(CPerson& person) = 0;
    // The interaction the person plays here (it picks the person's animation).
    virtual std::string GetInteractionName() = 0;
    // Takes the price of the action (PriceOf) when the stocks hold it and returns true; when
    // they do not, takes nothing and returns false. Its free workers are not asked: they are
    // sent, not paid.
    virtual bool PayForAction(int action) = 0;
    // The pending action is cancelled (back to none) and its price returned.
    virtual void RefundAction(int action) = 0;
    // A person arrived to work here.
    virtual void ShowTutorialHint(CPerson& /*person*/) {}
    // The camp, once it stands.
    virtual bool IsCampStanding() { return false; }
    // The order-queue icon at the object's icon point, in camera space.
    virtual void DrawQueueIcon(Ruba::Graphics& graphics) = 0;
    // A person of the kind starts, or stops, heading for the object.
    virtual void AddVisitorOfKind(const std::string& /*kind*/) {}
    virtual void RemoveVisitorOfKind(const std::string& /*kind*/) {}
    // Asks the object to let its working person go (frightened by the fright source).
    virtual void RequestRelease(bool /*release*/) {}
    virtual bool IsActionAllowed(int /*action*/) { return true; }
    // Replaces the object's own keyframe animation.
    virtual void SetAnimationFile(const std::string& /*file*/) {}
    // The price of an action (kActionNone: the plain order a click gives); free by default.
    virtual OrderPrice PriceOf(int /*action*/) { return {}; }
    // Makes the action pending with its side effects.
    virtual void OrderAction(int /*action*/) {}
    // Plain setter of the pending action.
    virtual void SetPendingAction(int action) { pendingAction = action; }
    // The object's own layout board, or null.
    virtual Ruba::CBaseBoard* GetLayout() { return nullptr; }
    // Upgrade level.
    virtual int GetLevel() { return 1; }
    // A working person's animation asked for the action particles: the object spawns its
    // layout's emitters on board; (x, y) is the person's position.
    virtual void SpawnLayoutEmitters(CSceneBoard* /*board*/, float /*x*/, float /*y*/) {}
    virtual void PlaySelectionSound() {}
    // Not (yet, or no longer) standing.
    virtual bool IsUnbuilt() { return true; }
    // Workers the current state needs.
    virtual int GetWorkersForState() { return 1; }
    // The worker stays outside, visible, while it works.
    virtual bool WorkerStaysOutside() { return true; }
    // The worker is drawn while it works.
    virtual bool ShowsWorkerAtWork() { return true; }
    virtual bool HasFreeWorkPlace() { return true; }
    // The object cannot take work now.
    virtual bool IsBlocked() { return false; }
    virtual void RefreshPriceWarning() {}
    // Where a worker stands for the current work; (-1, -1) for none.
    virtual CVector2 GetWorkPoint() { return CVector2(-1.0f, -1.0f); }
    // The worker faces the object's forced interaction direction while it works.
    virtual bool ForcesInteractionDirection() { return true; }
    // 0..1 of the current work.
    virtual float GetProgress() { return 0.0f; }
    // Built in paid steps.
    virtual bool IsLongConstruction() { return false; }
    virtual int GetWorkersNeeded() { return 1; }
    virtual int GetWorkerCapacity() { return 1; }
    virtual CInteractionObjKind GetObjectKind() = 0;
    // Enables or disables the object (and whether its picture can be hit).
    virtual void SetActive(bool /*active*/) {}
    // The cursor kind over the object.
    virtual int GetCursorType() = 0;
    virtual bool CanBeRobberTarget(bool /*ignoreIdle*/) { return false; }
    // Fades the object's layout in from transparent after delay seconds.
    virtual void FadeInLayout(float /*delay*/) {}
    // Rebuilds the use way points and work points.
    virtual void BindWayPoints() = 0;

    // The marker image's name; a name that could leave its folder is not taken.
    void SetMarkerName(const std::string& name);
    const std::string& GetMarkerName() const { return markerName_; }
    const std::string& GetKindName() const { return kindName_; }

    // The cursor kind of the ordinary pointer.
    static constexpr int kCursorPointer = 4;

    // The person a person target stands for; null for other objects. Not owned.
    CPerson* linkedPerson = nullptr;
    // Set when a person starts working at a hole facing up.
    bool workedFacingUp = false;
    CVector2 initialPosition;
    // The mouse is over the object.
    bool hovered = false;
    // The kind name again; buildings replace it by their base type, and resource items the
    // object spawns carry it as their source.
    std::string baseKindName;
    // The reference point of panels, way-point binding and spawned resources.
    CVector2 position;
    // Where persons walk to use the object (not owned; an entry may be null) and where they
    // stand while working there, one work point per use way point.
    std::vector<CWayPoint*> useWayPoints;
    std::vector<CVector2> workPoints;
    std::u16string displayText;
    int halfWidth = 0;
    // The main hero, not a worker, is sent to the object.
    bool servedByMainHero = false;
    // The action ordered and paid for; none when nothing is pending.
    int pendingAction = kActionNone;
    // right, left, up or down: the direction a working person faces; empty for none.
    std::string forcedDirection;
    CVector2 spawnShift;
    // The point a released worker is frightened by.
    CVector2 frightSource;

protected:
    // Way-point binding of an object with use points of its own (the centres of its path
    // objects, in scene order): each centre's nearest main way point within 250 competes and
    // the nearest of those wins; the winning centre (the object's position when none found a
    // way point) becomes the work point and its way point (then null) the use way point.
    // Without centres: the object's position and the way point nearest to it within 150.
    void BindToNearestWayPoint(const std::vector<CVector2>& centres, CWayGraphQueries& graphs);
    // Way-point binding of an object that is worked at where it stands: the work points
    // become its position alone; the use way points are kept.
    void BindToOwnPosition();

private:
    std::string kindName_;
    std::string markerName_;
};
