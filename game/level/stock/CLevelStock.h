#pragma once
// The level's resources: the four stocks, what each source kind has produced, and the resource
// items lying on the map or flying to the panel. It is the resource role the world objects
// call (handed to them in the level's context). The items' pictures go on the stage's scene; a
// spawn and a collection are level events; the highlight of a resource's sources is the
// structures'; a change of the stocks is told to what follows them (the action buttons); the
// free workers it asks of the population, the recount of the goals, the level id of the state;
// its floating amounts show on the HUD. The items are kept in the order they were spawned and
// stepped in that order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/level/goals/CResourceTally.h"
#include "game/level/stock/CLyingItems.h"
#include "game/world/roles/CLevelResources.h"

class CFloatingAmounts;
class CLevelContext;
class CLevelEvents;
class CLevelPersons;
class CLevelProgress;
class CLevelStage;
class CLevelStatus;
class CSpawnedResource;
class CStockWatcher;
namespace Ruba {
class Graphics;
} // namespace Ruba

class CLevelStock : public CLevelResources, public CResourceTally, public CLyingItems {
public:
    // Everything handed outlives the stock; the items are handed the context.
    struct Parts {
        CLevelStage& stage;
        CLevelEvents& events;
        CStockWatcher& watcher;
        const CLevelContext& context;
        CFloatingAmounts& amounts;
        CLevelPersons& persons;   // the free workers a price asks for
        CLevelProgress& progress; // the goals recounted as the stocks grow
        CLevelStatus& status;     // the level id
    };
    explicit CLevelStock(const Parts& parts);
    ~CLevelStock() override;
    CLevelStock(const CLevelStock&) = delete;
    CLevelStock& operator=(const CLevelStock&) = delete;

    // Sets the stocks straight (the level file's start, the developer key): nothing recounts.
    void SetStock(const ResourceAmount& stock) { stock_ = stock; }
    // CResourceTally: the stock of the resource of the name (0 for any other name), and what the
    // source kind has produced so far (0 for a kind that produced nothing).
    int GetResourceCount(const std::string& name) const override { return stock_.Get(name); }
    int GetProducedTotal(const std::string& sourceKind) const override;

    // The items, oldest first.
    size_t GetItemCount() const { return items_.size(); }
    CSpawnedResource& GetItem(size_t index) const { return *items_[index]; }
    // The oldest item's place; false when there is none.
    bool GetFirstItemPosition(CVector2& position) const override;
    // One update of every item; a finished one leaves the scene and the list.
    void UpdateItems();
    void DrawItems(Ruba::Graphics& graphics);
    // Every lying item fades out uncounted.
    void VanishItems();
    // The pointer's pick-up: the first item at (x, y) that can be collected starts its flight
    // to the panel, or every such item does; whether any did.
    bool PickUpItemAt(int x, int y);
    bool PickUpItemsAt(int x, int y);
    // Forgets every item (their pictures stay with the scene).
    void ClearItems();

    // CLevelResources.
    ResourceAmount GetStock() override { return stock_; }
    bool HasResources(const ResourceAmount& price, int workers) override;
    void PayResources(const ResourceAmount& price, float x, float y, bool showOnly) override;
    void AddResources(const ResourceAmount& amount, float x, float y) override;
    CSpawnedResource* SpawnResource(float x, float y, const std::string& resourceName,
                                    const std::string& sourceKind, int amount, int index,
                                    float delay) override;
    bool IsResourceItemAvailable(const CSpawnedResource* item) override;
    void DropRobberLoot(float x, float y) override;

private:
    // Lying, past its pop-out delay, still collidable and hit at (x, y).
    static bool CanPickUpAt(const CSpawnedResource& item, int x, int y);
    // The item starts its flight and is counted, with its floating amount and the collect sound.
    void PickUp(CSpawnedResource& item);
    // The item's amount goes to its stock, and the level follows the collection.
    void Count(CSpawnedResource& item);

    CLevelStage& stage_;
    CLevelEvents& events_;
    CStockWatcher& watcher_;
    const CLevelContext& context_;
    CFloatingAmounts& amounts_;
    CLevelPersons& persons_;
    CLevelProgress& progress_;
    CLevelStatus& status_;
    ResourceAmount stock_;
    std::map<std::string, int> producedTotals_;
    std::vector<std::unique_ptr<CSpawnedResource>> items_;
};
