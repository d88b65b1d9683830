/*
 * Filters the names an interaction object takes and binds the object to the way graph. A refused
 * kind name becomes empty, while a refused marker name leaves the earlier one in place. Both
 * binders read the position, so it must be up to date before they run.
 */
#include "game/world/interaction/CInteractionObj.h"

#include "game/foundation/texts/PathNames.h"
#include "game/world/roles/CWayGraphQueries.h"

namespace {

// The kind name becomes part of settings, layout and frame paths.
std::string PlainOrEmpty(const std::string& name) {
    return IsPlainFileName(name) ? name : std::string();
}

constexpr float kCentreRadius = 250.0f;
constexpr float kOwnPositionRadius = 150.0f;
constexpr float kFarAway = 1e9f;

} // namespace

CInteractionObj::CInteractionObj(float x, float y, const std::string& kindName)
    : initialPosition(x, y), baseKindName(PlainOrEmpty(kindName)), position(x, y),
      kindName_(PlainOrEmpty(kindName)) {}

CInteractionObj::~CInteractionObj() = default;

void CInteractionObj::SetMarkerName(const std::string& name) {
    if (IsPlainFileName(name))
        markerName_ = name;
}

// Appends one entry to each list without clearing them, so a repeated call adds a second pair.
void CInteractionObj::BindToNearestWayPoint(const std::vector<CVector2>& centres, CWayGraphQueries& graphs) {
    if (centres.empty()) {
        workPoints.push_back(position);
        useWayPoints.push_back(
            graphs.FindNearestWayPoint(position.x, position.y, kOwnPositionRadius, nullptr));
        return;
    }
    CVector2 bestCentre = position;
    CWayPoint* bestNode = nullptr;
    float bestDistance = kFarAway;
    for (const CVector2& centre : centres) {
        float distance = 0.0f;
        CWayPoint* node = graphs.FindNearestWayPoint(centre.x, centre.y, kCentreRadius, &distance);
        // Only a strictly nearer way point replaces the best: distances 120 and 80 pick the second
        // centre, 80 and 80 keep the first.
        if (node && distance < bestDistance) {
            bestCentre = centre;
            bestNode = node;
            bestDistance = distance;
        }
    }
    workPoints.push_back(bestCentre);
    useWayPoints.push_back(bestNode);
}

void CInteractionObj::BindToOwnPosition() {
    workPoints.clear();
    workPoints.push_back(position);
}
