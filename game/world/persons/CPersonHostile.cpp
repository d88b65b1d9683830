/*
 * Builds and keeps the interaction object through which the main hero can act on a wolf, bear or
 * robber. The level object's words come first, because MakeTarget uses the shift read from them
 * for a wolf's work point. After that, Update runs the target's animation, the hover flag and the
 * robber's time on screen, while MoveTargetTo keeps the target with a walking robber.
 */
#include "game/world/persons/CPersonHostile.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonMotion.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/route/CWayPoint.h"

// A known word takes the next one as its value and skips it; as the last word it has no value and
// is ignored. An unknown direction keeps the shift as it was.
void CPersonHostile::ReadPropertyWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "wolf_use_point_shift" && i + 1 < words.size()) {
            const std::string& value = words[++i];
            if (value == "up")
                usePointShift_ = CVector2(0.0f, -50.0f);
            else if (value == "down")
                usePointShift_ = CVector2(0.0f, 50.0f);
            else if (value == "left")
                usePointShift_ = CVector2(-50.0f, 0.0f);
            else if (value == "right")
                usePointShift_ = CVector2(50.0f, 0.0f);
        } else if (word == "feed_bear_cost" && i + 1 < words.size()) {
            // Only a whole number in the int range is taken; anything else keeps the cost.
            const std::string& value = words[++i];
            char* end = nullptr;
            const long cost = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character that is no digit: "25" ends on the terminator
            // and is taken, "25x" ends on the x and is refused.
            if (end && *end == '\0' && end != value.c_str() && cost >= 0 && cost <= 1000000)
                feedCost_ = static_cast<int>(cost);
        }
    }
}

void CPersonHostile::MakeTarget(CPerson& person, const CLevelContext& level, CPersonKind kind,
                                const CPersonMotion& motion) {
    // A second call changes nothing, so the target keeps the position it was first made at.
    if (personTarget_ ||
        !(kind == CPersonKind::kWolf || kind == CPersonKind::kBear || kind == CPersonKind::kRobber))
        return;
    const CVector2 position = motion.GetPosition();
    const std::vector<CWayPoint*>& wayList = motion.GetWayList();
    personTarget_ =
        std::make_unique<CPersonsInteractionObj>(position.x, position.y, person.GetKindName(), person, level);
    personTarget_->servedByMainHero = true;
    CVector2 workPoint = position;
    CWayPoint* useWayPoint = nullptr;
    if (kind == CPersonKind::kWolf) {
        personTarget_->SetInteractionName("scare_wolf");
        // A wolf at (300, 200) with the shift "left" is scared from (250, 200); without a shift
        // the hero stands on the wolf's own position.
        workPoint = position + usePointShift_;
        // Only a wolf with a post and a retreat can be scared off.
        if (wayList.size() == 2)
            useWayPoint = wayList.front();
    } else if (kind == CPersonKind::kRobber) {
        personTarget_->SetInteractionName("scare_wolf");
        if (!wayList.empty())
            useWayPoint = wayList.front();
    } else {
        personTarget_->SetInteractionName("feeding");
        // The hero feeds the bear from its first way point; the bear's own position serves only
        // when the way list is empty.
        if (!wayList.empty())
            workPoint = CVector2(wayList.front()->x, wayList.front()->y);
        if (wayList.size() == 2)
            useWayPoint = wayList.front();
    }
    personTarget_->workPoints = {workPoint};
    personTarget_->useWayPoints.clear();
    if (useWayPoint)
        personTarget_->useWayPoints.push_back(useWayPoint);
}

void CPersonHostile::Update(CInteractionObj* hoveredObject, bool robberOut, CVector2 position, float dt) {
    if (personTarget_)
        personTarget_->UpdateAnimation();
    // The null test matters: without it, a person with no target would count as hovered whenever
    // the pointer is on nothing.
    hovered_ = hoveredObject && hoveredObject == personTarget_.get();
    if (!robberOut) {
        robberOnScreenTime_ = 0.0f;
        return;
    }
    robberOnScreenTime_ += dt;
    const int x = TruncateToInt(position.x);
    const int y = TruncateToInt(position.y);
    // Off screen the count starts over at one step, so only an unbroken stay on screen adds up.
    if (x < 0 || y < 0 || x >= personservices::ScreenWidth() || y >= personservices::ScreenHeight())
        robberOnScreenTime_ = dt;
}

void CPersonHostile::MoveTargetTo(CVector2 position) {
    if (!personTarget_)
        return;
    personTarget_->position = position;
    // CPersonLook::FaceTarget aims at initialPosition, so it has to move too or the hero would
    // face the robber's old place.
    personTarget_->initialPosition = position;
}
