// A resource item spawned, lying, collected, flying to its panel and fading, against the
// level's role doubles: whatever the order of clicks, its own collection and the level's
// completion, it is counted at most once, as the level that starts its flights and steps it
// counts it.
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
struct ItemFixture {
    explicit ItemFixture(const std::string& resource = "wood") : object("", nullptr) {
        object.explicitName = resource;
        object.SetPosition(300.0f, 500.0f);
        item = std::make_unique<CSpawnedResource>(level.context, &object, 25);
    }
    // A click, counted as the level counts it.
    void Click() {
        if (item->StartCollection())
            ++counted;
    }
    // One update, counted as the level counts an item that took off by itself; true when the
    // item is finished.
    bool Step() {
        const bool before = item->IsCounted();
        const bool finished = item->Update();
        if (!before && item->IsCounted())
            ++counted;
        return finished;
    }
    // Steps until the item is finished; the number of updates, or -1 after many.
    int RunToEnd() {
        for (int i = 1; i <= 100000; ++i) {
            if (Step())
                return i;
        }
        return -1;
    }
    testsupport::FakeGameServices services;
    testsupport::FakeLevel level;
    Ruba::CDrawableObject object;
    std::unique_ptr<CSpawnedResource> item;
    int counted = 0;
};

TEST(SpawnedResource, IsCountedOnceWhateverTheOrderOfEvents) {
    // Events before the item is stepped to its end: c = a click, u = one update, l = a
    // hundred updates, w = the level is completed.
    struct Case {
        const char* events;
        int counted;
    };
    const std::vector<Case> cases = {
        {"", 1},           // it collects itself after its lying time
        {"c", 1},          // a click
        {"cc", 1},         // a second click on the flying item
        {"cuc", 1},        // a click after it took off
        {"lllc", 1},       // a click after it collected itself
        {"w", 0},          // completed while it lies: fades uncounted
        {"wuc", 0},        // and a click on the fading item counts nothing
        {"cw", 1},         // completed while it flies: it still arrives, counted once
        {"cwlllllllc", 1}, // and a late click changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        ItemFixture f;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'c')
                f.Click();
            else if (*e == 'u')
                f.Step();
            else if (*e == 'l') {
                for (int i = 0; i < 100; ++i)
                    f.Step();
            } else if (*e == 'w')
                f.level.progress.allGoalsDone = true;
        }
        EXPECT_GT(f.RunToEnd(), 0);
        EXPECT_EQ(f.counted, c.counted);
        EXPECT_EQ(f.item->IsCounted(), c.counted == 1);
        EXPECT_FLOAT_EQ(f.object.GetAlpha(), 0.0f);
    }
}

TEST(SpawnedResource, LiesItsTimeThenFliesInAnArcToItsPanelShrinking) {
    ItemFixture f("gold");
    // 1.5 s of 0.01 s steps added up in float: it takes off at the 150th or 151st update.
    for (int i = 0; i < 149; ++i)
        f.item->Update();
    EXPECT_TRUE(f.item->IsLying());
    f.item->Update();
    f.item->Update();
    ASSERT_EQ(f.item->GetState(), CSpawnedResource::kFlying);
    EXPECT_EQ(f.item->GetTarget().x, 512.0f);
    EXPECT_EQ(f.item->GetTarget().y, 28.0f);
    const float length = std::hypot(212.0f, 472.0f);
    EXPECT_NEAR(f.item->GetFlightLength(), length, 1e-3f);
    EXPECT_NEAR(f.item->GetSpeed(), 2.0f * length, 1e-2f); // twice the length, within 1024 .. 2048

    // Half-way it is furthest from the line, at three fifths of the size. It arcs to the side
    // of the way turned by 90 degrees toward screen-up: up and to the right, it bulges left.
    float mostAside = 0.0f;
    float leastAside = 0.0f;
    while (f.item->GetState() == CSpawnedResource::kFlying) {
        f.item->Update();
        const CVector2 at = f.object.GetPosition();
        // Distance from the straight line through start and target, positive on that side.
        const float aside = -((at.x - 300.0f) * 472.0f + (at.y - 500.0f) * 212.0f) / length;
        mostAside = std::max(mostAside, aside);
        leastAside = std::min(leastAside, aside);
    }
    EXPECT_NEAR(mostAside, length / 5.0f, 2.0f);
    EXPECT_GT(leastAside, -1e-2f);
    EXPECT_FLOAT_EQ(f.object.GetPosition().x, 512.0f);
    EXPECT_FLOAT_EQ(f.object.GetPosition().y, 28.0f);
    EXPECT_NEAR(f.object.GetBaseScale().x, 0.3f, 1e-5f);
}

TEST(SpawnedResource, TargetsEachStockAndAnUnknownNameFliesToTheOrigin) {
    EXPECT_EQ(CSpawnedResource::PanelTarget("food", 1025).x, 512.0f - 88.0f);
    EXPECT_EQ(CSpawnedResource::PanelTarget("wood", 1024).x, 512.0f + 70.0f);
    EXPECT_EQ(CSpawnedResource::PanelTarget("coal", 1024).x, 512.0f - 170.0f);
    ItemFixture f("gems");
    f.object.SetPosition(0.0f, 0.0f);
    f.Click();
    EXPECT_EQ(f.item->GetFlightLength(), 0.0f);
    EXPECT_GT(f.RunToEnd(), 0); // a flight of no length arrives at once, no NaN on the way
    EXPECT_TRUE(std::isfinite(f.object.GetBaseScale().x));
    EXPECT_EQ(f.counted, 1);
}

TEST(SpawnedResource, WaitsOutItsStartDelayAndDrawsOneRandomNumber) {
    ItemFixture f;
    EXPECT_EQ(f.services.randomFloatBounds, std::vector<float>{5.0f});
    f.item->SetStartDelay(0.25f);
    for (int i = 0; i < 25; ++i)
        f.item->Update();
    EXPECT_LE(f.item->GetStartDelay(), 0.0f);
    // The lying time counts only after the delay.
    for (int i = 0; i < 149; ++i)
        f.item->Update();
    EXPECT_TRUE(f.item->IsLying());
    f.item->Update();
    f.item->Update();
    EXPECT_FALSE(f.item->IsLying());
}
} // namespace
