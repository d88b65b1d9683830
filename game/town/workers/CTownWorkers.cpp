// The town's workers: made once per visit, sent in crews to the bought buildings in the order
// they were bought, and asked about by the buildings and by each other.
//
// A crew is planned whole before anyone leaves: every work point, in order, gets the first
// idle worker not yet in the crew that has a route to it. A point no worker can reach is left
// out and the crew is those who can go (the building is still built, by fewer hands); one with
// more work points than the town has workers is served by all of them. (Both mend a crew that
// would otherwise wait for ever.) A building without work points, or one that no worker can
// reach, gets nobody: it leaves the queue unbuilt, and the profile, which holds the step as
// bought, shows it finished at the next visit.
#include "game/town/workers/CTownWorkers.h"

#include <algorithm>

#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/buildings/TownBuildingIndex.h"
#include "game/town/workers/CTownWorker.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr const char* kWorkersFirstBuilding = "building_1";
// Workers leaving home one after another, this many seconds apart.
constexpr float kStartInterval = 0.7f;
const CVector2 kCrewHome(835.0f, 495.0f);
const CVector2 kFirstVisitHome(755.0f, 510.0f);
constexpr int kCrewSize = 3;

} // namespace

CTownWorkers::CTownWorkers() = default;

CTownWorkers::~CTownWorkers() = default;

void CTownWorkers::Create(const std::vector<std::unique_ptr<CWayPoint>>& wayPoints) {
    workers_.clear();
    std::vector<CWayPoint*> nodes;
    for (const auto& node : wayPoints)
        nodes.push_back(node.get());
    wayPointRoutes_.SetWayPoints(std::move(nodes));
    if (IsTownBuildingBuilt(kWorkersFirstBuilding)) {
        for (int i = 0; i < kCrewSize; ++i)
            workers_.push_back(std::make_unique<CTownWorker>(this, kCrewHome.x, kCrewHome.y));
    } else {
        // On the first visit one worker stands in view, waiting for the first purchase.
        workers_.push_back(std::make_unique<CTownWorker>(this, kFirstVisitHome.x, kFirstVisitHome.y));
        workers_.back()->SetAlwaysShown();
    }
}

void CTownWorkers::Update() {
    for (const auto& worker : workers_)
        worker->Update();
}

void CTownWorkers::SetRoutes(CTownWorkerRoutes* routes) {
    routes_ = routes != nullptr ? routes : &wayPointRoutes_;
}

CTownWorkers::Crew CTownWorkers::SendCrew(CTownBuilding& building) {
    const int points = building.GetWorkPointCount();
    if (points == 0 || workers_.empty())
        return Crew::kNobody;
    // A crew is never larger than the town's workforce: more work points than workers are
    // served by all of them.
    const int needed = std::min(points, static_cast<int>(workers_.size()));
    std::vector<CTownWorker*> idle;
    for (const auto& worker : workers_)
        if (worker->IsIdle())
            idle.push_back(worker.get());
    if (static_cast<int>(idle.size()) < needed)
        return Crew::kWaiting;
    struct Assignment {
        CTownWorker* worker;
        int point;
        std::vector<CVector2> corners;
    };
    std::vector<Assignment> crew;
    for (int point = 0; point < points && !idle.empty(); ++point) {
        std::vector<CVector2> corners;
        for (auto candidate = idle.begin(); candidate != idle.end(); ++candidate) {
            if (!routes_->FindWorkerRoute((*candidate)->GetPosition(), building.GetWorkPoint(point), corners))
                continue;
            crew.push_back({*candidate, point, std::move(corners)});
            idle.erase(candidate);
            break;
        }
    }
    if (crew.empty())
        return Crew::kNobody;
    for (Assignment& member : crew) {
        CTownWorker* worker = member.worker;
        if (worker->IsAtHome() && !worker->IsAlwaysShown())
            worker->SetStartDelay(static_cast<float>(member.point) * kStartInterval);
        worker->WalkTo(member.corners, &building, building.GetWorkPoint(member.point));
    }
    return Crew::kSent;
}

bool CTownWorkers::IsBuildingAssigned(const CTownBuilding* building) const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const auto& worker) { return worker->IsWalkingTo(building); });
}

bool CTownWorkers::IsBuildingWorked(const CTownBuilding* building) const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const auto& worker) { return worker->IsServing(building); });
}

int CTownWorkers::CountWorkersAtBuilding(const CTownBuilding* building) {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(), [&](const auto& worker) {
        return building != nullptr && worker->GetTarget() == building;
    }));
}

int CTownWorkers::CountWorkersOnTask(const CTownBuilding* building) {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [&](const auto& worker) { return worker->IsWaitingAt(building); }));
}

void CTownWorkers::AddToDigest(CDigestHasher& hasher,
                               const std::vector<std::unique_ptr<CTownBuilding>>& buildings) const {
    hasher.AddU32(static_cast<uint32_t>(workers_.size()));
    for (const auto& worker : workers_) {
        hasher.AddInt(static_cast<int>(worker->GetState()));
        hasher.AddInt(TownBuildingIndex(buildings, worker->GetTarget()));
        hasher.AddFloat(worker->GetPosition().x);
        hasher.AddFloat(worker->GetPosition().y);
        hasher.AddFloat(worker->GetFrame());
        hasher.AddFloat(worker->GetStartDelay());
        hasher.AddBool(worker->IsAtHome());
    }
}
