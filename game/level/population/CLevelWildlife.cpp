/*
 * Turns a level's settings and scene into wildlife and then drives it. The butterfly bounds have
 * to be read before the butterflies are created, while the animals need a filled stage and the
 * known buildings and producers, because they are picked out of the scene's objects. Updating,
 * scaring, sorting and drawing then walk the two owned lists until they are cleared.
 */
#include "game/level/population/CLevelWildlife.h"

#include <algorithm>
#include <string>

#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animals/CButterfly.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// A damaged file cannot ask for more butterflies than this.
constexpr int kMaxButterflies = 64;

} // namespace

CLevelWildlife::CLevelWildlife(CLevelStage& stage, const CLevelContext& context, CLevelStructures& structures)
    : stage_(stage), structures_(structures), context_(context) {}

// Defined here because destroying the unique_ptr lists needs the full CAnimal and CButterfly
// types, which the header only forward declares.
CLevelWildlife::~CLevelWildlife() = default;

void CLevelWildlife::ReadButterflyCounts(const CXmlNode& level) {
    ReadIntAttribute(&level, "min_butterlys_count", minButterflies_);
    ReadIntAttribute(&level, "max_butterlys_count", maxButterflies_);
    // Each bound is clamped on its own, so the minimum may still exceed the maximum;
    // CreateButterflies then uses the minimum.
    minButterflies_ = std::clamp(minButterflies_, 0, kMaxButterflies);
    maxButterflies_ = std::clamp(maxButterflies_, 0, kMaxButterflies);
}

void CLevelWildlife::CreateButterflies() {
    int count = minButterflies_;
    if (minButterflies_ < maxButterflies_)
        count += CRandomSource::Get().RecordedRandomInt(maxButterflies_ - minButterflies_);
    // Appends to the list, so a second call without Clear adds to the butterflies already there.
    for (int i = 0; i < count; ++i)
        butterflies_.push_back(std::make_unique<CButterfly>());
}

void CLevelWildlife::CreateAnimals() {
    const std::vector<Ruba::CDrawableObject*>& objects = stage_.GetSceneObjects();
    for (size_t i = 0; i < objects.size();) {
        Ruba::CDrawableObject* object = objects[i];
        std::string kind;
        if (structures_.IsBuildingOrProducerObject(object) ||
            !ClassifyAnimalImage(object->GetImagePath(), kind)) {
            ++i;
            continue;
        }
        // Where its picture stands, keyframe animation included, as a person's does.
        const CVector2 at = object->GetPosition();
        animals_.push_back(std::make_unique<CAnimal>(context_, kind, at.x, at.y));
        // The index stays put after a removal: in tree, bear, bush the bear leaves index 1, the
        // bush moves there and is examined next.
        stage_.TakeOutSceneObject(object);
    }
}

void CLevelWildlife::Clear() {
    butterflies_.clear();
    animals_.clear();
}

void CLevelWildlife::UpdateButterflies() {
    for (const auto& butterfly : butterflies_)
        butterfly->Update();
}

void CLevelWildlife::UpdateAnimals() {
    for (const auto& animal : animals_)
        animal->Update();
}

bool CLevelWildlife::ScareAnimalsNearCursor() {
    for (const auto& animal : animals_)
        if (animal->FleeFromCursor())
            return true;
    return false;
}

void CLevelWildlife::AppendAnimalsToSort(std::vector<CDrawableDummy*>& depth) const {
    // The list receives plain pointers that dangle after Clear.
    for (const auto& animal : animals_)
        depth.push_back(animal.get());
}

void CLevelWildlife::DrawButterflies(Ruba::Graphics& graphics) {
    for (const auto& butterfly : butterflies_)
        butterfly->Draw(graphics);
}
