// The town's workers: made once per visit, sent in crews to the bought buildings in the order
// they were bought, and asked about by the buildings and by each other.
//
// A crew is planned whole before anyone leaves: every work point, in order, gets the first
// idle worker not yet in the crew that has a route to it. A point no worker can reach is left
// out and the crew is those who can go (the building is still built, by fewer hands); when
// nobody can reach any point the purchase is undone and its stars are paid back, and the
// profile marks the step "refunded". A building without work points needs no crew and starts
// at once; one with more work points than the town has workers is served by all of them.
// (Each of these three mends a crew that would otherwise wait for ever.)
//
// A purchase belongs to the profile that paid for it: nothing is planned for it, and nothing
// paid back, once another profile is active. The step stays bought in the payer's profile,
// so the payer's next visit shows it finished.
#include <algorithm>

#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/town/CTownBoard.h"
#include "game/town/CTownBuilding.h"
#include "game/town/CTownWorker.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr const char* kWorkersFirstBuilding = "building_1";
// Workers leaving home one after another, this many seconds apart.
constexpr float kStartInterval = 0.7f;
const CVector2 kCrewHome(835.0f, 495.0f);
const CVector2 kFirstVisitHome(755.0f, 510.0f);
constexpr int kCrewSize = 3;

} // namespace

void CTownBoard::CreateTownWorkers() {
    workers_.clear();
    // Workers walk the worker way points when the town has them (a route someone else installed
    // stays), and straight lines otherwise.
    if (workerRoutes_ == &straightRoutes_ && !workerWayPoints_.empty()) {
        std::vector<CWayPoint*> nodes;
        for (const auto& node : workerWayPoints_)
            nodes.push_back(node.get());
        wayPointRoutes_.SetWayPoints(std::move(nodes));
        workerRoutes_ = &wayPointRoutes_;
    }
    firstBuildingBuilt_ = IsTownBuildingBuilt(kWorkersFirstBuilding);
    if (firstBuildingBuilt_) {
        for (int i = 0; i < kCrewSize; ++i)
            workers_.push_back(std::make_unique<CTownWorker>(this, kCrewHome.x, kCrewHome.y));
    } else {
        // On the first visit one worker stands in view, waiting for the first purchase.
        workers_.push_back(std::make_unique<CTownWorker>(this, kFirstVisitHome.x, kFirstVisitHome.y));
        workers_.back()->SetAlwaysShown();
    }
}

void CTownBoard::UpdateTownWorkers() {
    for (const auto& worker : workers_)
        worker->Update();
}

void CTownBoard::SetWorkerRoutes(CTownWorkerRoutes* routes) {
    workerRoutes_ = routes != nullptr ? routes : &straightRoutes_;
}

bool CTownBoard::FindWorkerRoute(const CVector2& from, const CVector2& to, std::vector<CVector2>& between) {
    return workerRoutes_->FindWorkerRoute(from, to, between);
}

void CTownBoard::DispatchWorkers() {
    for (size_t i = 0; i < buildQueue_.size();) {
        if (SendCrew(buildQueue_[i]))
            buildQueue_.erase(buildQueue_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool CTownBoard::SendCrew(const CTownPurchase& purchase) {
    if (!IsPayerActive(purchase))
        return true;
    CTownBuilding* building = purchase.building;
    const int points = building->GetWorkPointCount();
    if (points == 0) {
        building->StartProcess();
        return true;
    }
    if (workers_.empty()) {
        RefundPurchase(purchase);
        return true;
    }
    // A crew is never larger than the town's workforce: more work points than workers are
    // served by all of them.
    const int needed = std::min(points, static_cast<int>(workers_.size()));
    if (CountIdleWorkers() < needed)
        return false;
    struct Assignment {
        CTownWorker* worker;
        int point;
        std::vector<CVector2> corners;
    };
    std::vector<Assignment> crew;
    std::vector<CTownWorker*> idle;
    for (const auto& worker : workers_)
        if (worker->IsIdle())
            idle.push_back(worker.get());
    for (int point = 0; point < points && !idle.empty(); ++point) {
        std::vector<CVector2> corners;
        for (auto candidate = idle.begin(); candidate != idle.end(); ++candidate) {
            if (!FindWorkerRoute((*candidate)->GetPosition(), building->GetWorkPoint(point), corners))
                continue;
            crew.push_back({*candidate, point, std::move(corners)});
            idle.erase(candidate);
            break;
        }
    }
    if (crew.empty()) {
        RefundPurchase(purchase);
        return true;
    }
    for (Assignment& member : crew) {
        CTownWorker* worker = member.worker;
        if (worker->IsAtHome() && !worker->IsAlwaysShown())
            worker->SetStartDelay(static_cast<float>(member.point) * kStartInterval);
        worker->WalkTo(member.corners, building, building->GetWorkPoint(member.point));
    }
    return true;
}

int CTownBoard::CountIdleWorkers() const {
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const auto& worker) { return worker->IsIdle(); }));
}

CTownWorker* CTownBoard::FindIdleWorker() const {
    for (const auto& worker : workers_)
        if (worker->IsIdle())
            return worker.get();
    return nullptr;
}

bool CTownBoard::IsBuildingAssigned(const CTownBuilding* building) const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const auto& worker) { return worker->IsWalkingTo(building); });
}

bool CTownBoard::IsBuildingWorked(const CTownBuilding* building) const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const auto& worker) { return worker->IsServing(building); });
}

int CTownBoard::CountWorkersAtBuilding(const CTownBuilding* building) {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(), [&](const auto& worker) {
        return building != nullptr && worker->GetTarget() == building;
    }));
}

int CTownBoard::CountWorkersOnTask(const CTownBuilding* building) {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [&](const auto& worker) { return worker->IsWaitingAt(building); }));
}

} // namespace Ruba
