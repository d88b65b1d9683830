/*
 * Holds the level's resource amounts and the items lying on the board that will add to them.
 * SpawnResource creates an item and at once counts it as produced, but the stock grows only when
 * Count runs, either from a pick-up by click or from UpdateItems when an item takes off by itself.
 * Payments and gains both end by telling the watcher. The scene owns each item's picture, while
 * the list here owns the item that refers to it.
 */
#include "game/level/stock/CLevelStock.h"

#include <cstddef>
#include <utility>

#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/stage/CLevelEvents.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/stock/CFloatingAmounts.h"
#include "game/level/stock/CStockWatcher.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelStatus.h"

namespace {

// A batch's later items pop out one after another, this many seconds apart.
constexpr float kBatchStagger = 0.25f;
// The floating amounts of one payment rise one after another, this many seconds apart.
constexpr float kTextStagger = 0.45f;

} // namespace

CLevelStock::CLevelStock(const Parts& parts)
    : stage_(parts.stage), events_(parts.events), watcher_(parts.watcher), context_(parts.context),
      amounts_(parts.amounts), persons_(parts.persons), progress_(parts.progress), status_(parts.status) {}

CLevelStock::~CLevelStock() = default;

// Looks the kind up without inserting it, so asking about a kind never produced gives 0 and leaves
// the map as it was.
int CLevelStock::GetProducedTotal(const std::string& sourceKind) const {
    auto found = producedTotals_.find(sourceKind);
    return found == producedTotals_.end() ? 0 : found->second;
}

// Free workers are counted only when some are asked for and the price is already covered.
bool CLevelStock::HasResources(const ResourceAmount& price, int workers) {
    return stock_.Covers(price) && (workers <= 0 || persons_.CountFreeWorkers() >= workers);
}

// With showOnly the amounts just float up: the stock stays as it is and the watcher hears nothing.
void CLevelStock::PayResources(const ResourceAmount& price, float x, float y, bool showOnly) {
    if (!showOnly)
        stock_ -= price;
    float delay = 0.0f;
    for (Resource r : kResources) {
        // Resources that cost nothing are skipped before the delay grows, so a price of two
        // resources shows its texts at 0 and 0.45 s with no gap between.
        if (price[r] <= 0)
            continue;
        amounts_.ShowResourceChangeText(x, y, amounts::Subtract(0, price[r]), ResourceName(r), delay);
        delay += kTextStagger;
    }
    if (showOnly)
        return;
    // A price taken from a stock that no longer holds it leaves the stock empty, never below.
    stock_ = stock_.AtLeastZero();
    // Told after the clamp, so the watcher never finds a negative stock.
    watcher_.OnStockChanged();
}

// The stock is raised first because the goal recount and the watcher are both meant to work from
// the new amounts.
void CLevelStock::AddResources(const ResourceAmount& amount, float x, float y) {
    stock_ += amount;
    progress_.RecountGoals(x, y, false, -1);
    watcher_.OnStockChanged();
}

CSpawnedResource* CLevelStock::SpawnResource(float x, float y, const std::string& resourceName,
                                             const std::string& sourceKind, int amount, int index,
                                             float delay) {
    // Production is counted at the spawn, not at the pick-up, and has to be added before the goals
    // are recounted.
    producedTotals_[sourceKind] += amount;
    progress_.RecountGoals(x, y, false, -1);
    // Indexes start at 1: with no delay of its own, the third item of a batch waits 0.5 s and the
    // fifth 1 s.
    if (index != 1)
        delay += static_cast<float>(index - 1) * kBatchStagger;
    events_.OnItemSpawned(delay);
    auto object = std::make_unique<Ruba::CDrawableObject>("images/resources/" + resourceName, nullptr);
    object->SetPosition(x, y);
    object->SetHidden(true);
    object->noHitWhenHidden = false;
    object->recordTransform = true;
    object->SetSmoothPlacement(true);
    object->PlayAnimation("data/animations/spawn_resource_" + std::to_string(index) + ".anm", false, true,
                          false);
    object->Update(false);
    Ruba::CDrawableObject* raw = stage_.AddSceneObject(std::move(object));
    items_.push_back(std::make_unique<CSpawnedResource>(context_, raw, amount));
    items_.back()->SetStartDelay(delay);
    // Each item is allocated separately, so this pointer survives growth of the list and is good
    // until the item is erased or the list cleared.
    return items_.back().get();
}

// Must run once per item, or its amount would enter the stock twice; both callers check for the
// moment the item becomes counted.
void CLevelStock::Count(CSpawnedResource& item) {
    const std::string& name = item.GetResourceName();
    const int amount = item.GetAmount();
    // Where the item is seen: its pop-out's offset included.
    const CVector2 at = item.GetItemObject() != nullptr ? item.GetItemObject()->GetPosition() : CVector2();
    AddResources(ResourceAmount::Named(name, amount), at.x, at.y);
    events_.AfterResourceCollected(item);
}

// Only addresses are compared, so a caller may ask about an item that has already been erased; the
// passed pointer is never followed.
bool CLevelStock::IsResourceItemAvailable(const CSpawnedResource* item) {
    for (const auto& kept : items_)
        if (kept.get() == item)
            return kept->IsLying();
    return false;
}

// A single draw picks the resource for all five items: 10 gives gold, 30 wood, 60 food, 80 coal.
// The items are worth 1 each and pop out in turn by their index.
void CLevelStock::DropRobberLoot(float x, float y) {
    const int r = CRandomSource::Get().RecordedRandomInt(100);
    const char* resource = r < 25 ? "gold" : r < 50 ? "wood" : r < 75 ? "food" : "coal";
    for (int i = 1; i <= 5; ++i)
        SpawnResource(x, y, resource, "robber", 1, i, 0.0f);
}

bool CLevelStock::GetFirstItemPosition(CVector2& position) const {
    if (items_.empty() || items_.front()->GetItemObject() == nullptr)
        return false;
    position = items_.front()->GetItemObject()->GetPosition();
    return true;
}

void CLevelStock::UpdateItems() {
    for (size_t i = 0; i < items_.size();) {
        CSpawnedResource& item = *items_[i];
        // Remembered before the update so that only a change made by it is counted here; an item
        // picked up by click is already counted by then.
        const bool counted = item.IsCounted();
        const bool finished = item.Update();
        // An item whose lying time ran out has taken off by itself.
        if (!counted && item.IsCounted())
            Count(item);
        // The index moves on only when nothing is erased, since erasing shifts the next item into
        // this place.
        if (!finished) {
            ++i;
            continue;
        }
        // The picture leaves the scene first, while the item still exists to name it.
        stage_.TakeOutSceneObject(item.GetItemObject());
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CLevelStock::DrawItems(Ruba::Graphics& graphics) {
    for (const auto& item : items_)
        item->Draw(graphics);
}

void CLevelStock::VanishItems() {
    for (const auto& item : items_)
        item->Vanish();
}

void CLevelStock::ClearItems() {
    items_.clear();
}

// An item still waiting for its start delay cannot be taken, and the null test has to precede the
// questions to the object. PickUp relies on that test, as it uses the object unchecked.
bool CLevelStock::CanPickUpAt(const CSpawnedResource& item, int x, int y) {
    const Ruba::CDrawableObject* object = item.GetItemObject();
    return item.GetStartDelay() <= 0.0f && object != nullptr && item.IsLying() && object->IsCollidable() &&
           object->HitTest(x, y);
}

void CLevelStock::PickUp(CSpawnedResource& item) {
    Ruba::CDrawableObject* object = item.GetItemObject();
    if (item.StartCollection())
        Count(item);
    // Makes CanPickUpAt refuse the item from now on, so a second click while it flies off finds
    // nothing.
    object->SetCollidable(false);
    // The level of the first steps shows no amount for an item picked up.
    if (status_.GetLevelId() != 0) {
        const CVector2 at = object->GetPosition();
        amounts_.ShowResourceChangeText(at.x, at.y, item.GetAmount(), item.GetResourceName(), 0.0f);
    }
    CSoundPlayer::Get().PlayOnce("sounds/collect_resourse/collect_resourse_0000");
}

// Takes only the first match in list order, the earliest spawned, even when several items overlap
// at the point.
bool CLevelStock::PickUpItemAt(int x, int y) {
    for (size_t i = 0; i < items_.size(); ++i) {
        CSpawnedResource& item = *items_[i];
        if (!CanPickUpAt(item, x, y))
            continue;
        PickUp(item);
        return true;
    }
    return false;
}

// Unlike PickUpItemAt, takes each item under the point, and returns true if there was at least
// one.
bool CLevelStock::PickUpItemsAt(int x, int y) {
    bool picked = false;
    // A collection may add to the list (a goal met spawns nothing, but stay safe): by index.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!CanPickUpAt(*items_[i], x, y))
            continue;
        PickUp(*items_[i]);
        picked = true;
    }
    return picked;
}
