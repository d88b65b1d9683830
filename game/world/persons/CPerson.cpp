/*
 * Builds a person of a level and joins its parts: look, orders, motion, panels and hostile
 * behaviour. The constructor settles the kind, folder and tuning and looks up linked way points.
 * PlaceAt then gives the position and fills in the route from the nearest way point. The animation
 * methods pass the current target on to look_, which picks the frames and names.
 */
#include "game/world/persons/CPerson.h"

#include <utility>

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

// levelObject may be null; otherwise its property text is used up here. linkedIds count only for a
// bear with exactly two and a wolf with exactly one.
CPerson::CPerson(const CLevelContext& level, CSceneBoard* scene, Ruba::CDrawableObject* levelObject,
                 const std::string& personKind, const std::vector<int>& linkedIds)
    : level_(level), scene_(scene), kindName(personKind), look_(settings_),
      panels_(*this, level.Resources(), level.Highlights(), settings_) {
    const bool male = personservices::ProfileIsMale();
    panels_.LoadImages(male);
    // The order of the recorded draws below is part of what a recording replays.
    orders_.happyTime_ = 2.0f + personservices::RandomFloat(4.0f);

    ReadObjectProperties(levelObject);
    look_.queueMarker_ = personservices::GetImage("images/hud/queue_marker");

    // Only the folder differs for a male main hero. kindName stays as given, so the kind worked
    // out below is the same for both.
    folderName = kindName;
    if (PersonKindFromName(kindName) == CPersonKind::kMainHero && male)
        folderName = "gg_man";
    look_.SetFolder(folderName);
    // An entry with the built-in values is made for a folder the tuning does not name.
    settings_ = gPersonSettings[folderName];

    kind = PersonKindFromName(kindName);
    if (IsWorker())
        orders_.winDelay_ = 0.5f * static_cast<float>(Persons().CountWorkers());
    if (IsBear() && linkedIds.size() == 2) {
        // An id without a way point is skipped, so the list may end up with fewer than two.
        for (int id : linkedIds)
            if (CWayPoint* wayPoint = WayGraphs().FindWayPointById(id))
                motion_.wayList_.push_back(wayPoint);
    }
    if (IsRobber())
        orders_.idleTimer_ = -10.0f - personservices::RandomFloat(gRobberCoolDownTime);
    if (IsWolf() && linkedIds.size() == 1) {
        // This becomes the second point of the wolf's route once PlaceAt puts the nearest one in
        // front of it.
        if (CWayPoint* wayPoint = WayGraphs().FindWayPointById(linkedIds[0]))
            motion_.wayList_.push_back(wayPoint);
    }

    look_.LoadKind(kind, kindName, IsWorker() && level_.Scripts().WorkersCanFreeze());
}

CPerson::~CPerson() = default;

void CPerson::ReadObjectProperties(Ruba::CDrawableObject* levelObject) {
    if (!levelObject || levelObject->propertyText.empty())
        return;
    const std::string text = std::move(levelObject->propertyText);
    // A moved-from string has no guaranteed content. Clearing it makes the test above skip this
    // object if it is read again.
    levelObject->propertyText.clear();
    hostile_.ReadPropertyWords(text);
}

// The tests on the size of wayList_ keep a repeated call from adding a way point twice: a wolf's
// list grows from 1 to 2 and no longer matches.
void CPerson::PlaceAt(float x, float y) {
    if (IsBear() && !motion_.blockedWayPoint_)
        motion_.blockedWayPoint_ = WayGraphs().FindNearestWayPoint(x, y, 150.0f, nullptr);
    motion_.position_ = CVector2(x, y);
    // Set together, so that the placement itself leaves no distance between the two.
    motion_.lastPosition_ = motion_.position_;
    if (IsWolf() && motion_.wayList_.size() == 1) {
        if (CWayPoint* nearest = WayGraphs().FindNearestWayPoint(x, y, 150.0f, nullptr)) {
            motion_.wayList_.insert(motion_.wayList_.begin(), nearest);
            motion_.position_ = motion_.lastPosition_ = CVector2(nearest->x, nearest->y);
        }
    } else if (IsRobber() && motion_.wayList_.empty()) {
        if (CWayPoint* nearest = WayGraphs().FindNearestWayPoint(x, y, 150.0f, nullptr)) {
            motion_.wayList_.push_back(nearest);
            motion_.position_ = motion_.lastPosition_ = CVector2(nearest->x, nearest->y);
        }
    } else if (IsSheriff() && motion_.wayList_.empty()) {
        // The sheriff keeps the exact point as home and stays on it, while the wolf and the robber
        // are shifted onto their way point.
        motion_.homePoint_ = CVector2(x, y);
        if (CWayPoint* nearest = WayGraphs().FindNearestWayPoint(x, y, 150.0f, nullptr))
            motion_.wayList_.push_back(nearest);
    }
    // Runs once position and route are settled, as it is given motion_, and before personTarget_
    // is read below.
    hostile_.MakeTarget(*this, level_, kind, motion_);
    if (motion_.blockedWayPoint_) {
        motion_.blockedWayPoint_->blocked = true;
        // A blocked route shown through this node shows the bear in the way.
        motion_.blockedWayPoint_->building = hostile_.personTarget_.get();
    }
}

CWayPoint* CPerson::GetFirstLinkedObject() const {
    // Null for other kinds, and for a bear that has no way points.
    return IsBear() && !motion_.wayList_.empty() ? motion_.wayList_.front() : nullptr;
}

CDirection CPerson::PickAnimationFrames(const std::string& actionName, bool firstWorkerTest) {
    // Cleared ahead of the early return, so a call without a target also ends the stay at work.
    look_.stayAtWork_ = false;
    if (!orders_.target_)
        return kDirNone;
    if (firstWorkerTest)
        orders_.firstWorker_ = Persons().CountPersonsWorkingAt(orders_.target_) < 2;
    return look_.FaceTarget(*orders_.target_, actionName, motion_.position_);
}

void CPerson::SelectInteractionAnimName() {
    // Without a target the name chosen before is kept.
    if (orders_.target_)
        look_.NameAfter(*orders_.target_);
}

// Returns from a stay at work to the target's own frames and does nothing at other times. The
// queued animation is dropped first, then the frames and the name are chosen afresh.
void CPerson::ResumeActionAnimation() {
    if (!look_.stayAtWork_)
        return;
    look_.queued_ = nullptr;
    look_.queuedName_.clear();
    look_.stayAtWork_ = false;
    PickAnimationFrames("", false);
    SelectInteractionAnimName();
}

void CPerson::FireFrameEvents(int frameIndex) {
    // The target goes on as a pointer and may be null here, unlike in the calls above that
    // dereference it.
    look_.FireFrameEvents(frameIndex, orders_.target_, scene_, motion_.position_);
}
