// The town's workers: made once per visit, sent in crews to the bought buildings in the order
// they were bought, and asked about by the buildings and by each other.
//
// A crew is sent point by point: every work point, in order, takes the first idle worker,
// who sets out at once; when that worker has no route to the point, nobody more is sent. The
// crew is those who went (the building is still built, by fewer hands, since a worker waits
// only for the others who were sent); one with more work points than the town has workers is
// served by all of them (a crew that would otherwise wait for ever). A building without work
// points, or whose first worker has no route, gets nobody: it leaves the queue unbuilt, and the
// profile, which holds the step as bought, shows it finished at the next visit.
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
    const auto idle = [](const auto& worker) { return worker->IsIdle(); };
    if (std::count_if(workers_.begin(), workers_.end(), idle) < needed)
        return Crew::kWaiting;
    int sent = 0;
    for (int point = 0; point < points; ++point) {
        // A worker sent is no longer idle: the next point takes the next one.
        const auto first = std::find_if(workers_.begin(), workers_.end(), idle);
        if (first == workers_.end())
            break;
        CTownWorker* worker = first->get();
        std::vector<CVector2> corners;
        if (!routes_->FindWorkerRoute(worker->GetPosition(), building.GetWorkPoint(point), corners))
            break;
        if (worker->IsAtHome() && !worker->IsAlwaysShown())
            worker->SetStartDelay(static_cast<float>(point) * kStartInterval);
        worker->WalkTo(corners, &building, building.GetWorkPoint(point));
        ++sent;
    }
    return sent > 0 ? Crew::kSent : Crew::kNobody;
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
