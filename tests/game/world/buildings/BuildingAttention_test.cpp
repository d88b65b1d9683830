// What a building shows to call the player: the attention icon of a building with a click
// dialog, replayed every 20 s, and the tutorial arrow over a long construction that has run
// out of what it pays with.
#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"

namespace buildingtest {
namespace {

using Ruba::CDrawableObject;

class BuildingAttentionTest : public BuildingTest {
protected:
    BuildingAttentionTest() {
        picture.SetBits(std::vector<uint32_t>(64, 0xFFFFFFFFu).data(), 8, 8);
        CImageEntry& entry = app.images["images/town_hud/attention_icon"];
        entry.image = &picture;
        entry.frameRect = IntRect(0, 0, 8, 8);
    }
    ~BuildingAttentionTest() override { DestroyAnimationCache(); }

    // Updates until the icon plays the attention animation; the number of updates, or -1.
    static int UpdatesUntilReplay(CBuilding& building, int limit) {
        for (int i = 1; i <= limit; ++i) {
            building.UpdateFrame();
            const CAnimation* animation = building.Attention().GetIcon()->GetAnimation();
            if (animation && animation->GetFileName().find("attention") != std::string::npos) {
                building.Attention().GetIcon()->DeleteAnimation();
                return i;
            }
        }
        return -1;
    }

    testsupport::FakeGameServices app;
    testsupport::CurrentFolder here{folder.path()};
    Ruba::RubaImage picture;
};

// The first replay comes after the attention period, then every 20 s; the mayor's tree calls
// sooner and speaks while its icon shows. Each period is stepped down by 0.01 s in float and
// runs out at the update that leaves it at 0 or less: 10 s at the 1000th, 3 s at the 301st,
// 20 s at the 2000th.
TEST_F(BuildingAttentionTest, TheIconReplaysAfterItsPeriodAndThenEvery20Seconds) {
    struct Case {
        const char* type;
        int firstUpdates;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"storehouse", 1000, {}},
        {"tree_00", 301, {"sounds/town_persons/mayor/mayor_0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        effects.sounds.clear();
        auto building = Make(c.type, "stay", "dialog_by_click data/dialogs/hello.xml");
        CDrawableObject* icon = building->Attention().GetIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->IsHidden()) << "the building draws it, not the board";
        EXPECT_EQ(icon->GetCentre(), CVector2(88, 120)) << "12 px left of and 80 px above the building";
        EXPECT_EQ(UpdatesUntilReplay(*building, 5000), c.firstUpdates);
        EXPECT_EQ(effects.sounds, c.sounds);
        EXPECT_EQ(UpdatesUntilReplay(*building, 5000), 2000);

        // Once the dialog is opened the icon fades out and calls no more.
        ASSERT_TRUE(building->OpenClickDialog());
        EXPECT_TRUE(icon->Fade().IsFadingOut());
        EXPECT_EQ(UpdatesUntilReplay(*building, 2500), -1);
    }
}

TEST_F(BuildingAttentionTest, WithoutAClickDialogThereIsNoIcon) {
    // A dialog file outside the data folder is refused, and with it the icon.
    for (const char* words : {"", "dialog_by_click /etc/passwd", "dialog_by_click"}) {
        auto store = Make("storehouse", "stay", words);
        EXPECT_EQ(store->Attention().GetIcon(), nullptr) << words;
    }
}

// The level may place the icon itself; a hidden one there is taken as not meant for the
// building (another building took it), and the building makes its own.
TEST_F(BuildingAttentionTest, TheLevelsOwnIconIsUsedWhileItIsShown) {
    CDrawableObject levelIcon("images/town_hud/attention_icon", &board);
    levelIcon.explicitName = "attention_icon";
    levelIcon.SetPosition(300, 40);
    board.objects.push_back(&levelIcon);

    auto first = Make("storehouse", "stay", "dialog_by_click data/dialogs/a.xml");
    EXPECT_EQ(first->Attention().GetIcon(), &levelIcon);
    EXPECT_TRUE(levelIcon.IsHidden());
    auto second = Make("storehouse", "stay", "dialog_by_click data/dialogs/b.xml");
    ASSERT_NE(second->Attention().GetIcon(), nullptr);
    EXPECT_NE(second->Attention().GetIcon(), &levelIcon);
}

// Clicking the icon is clicking the building, even away from its layout, while the icon lives.
TEST_F(BuildingAttentionTest, TheIconTakesClicksWhileAlive) {
    auto store = Make("storehouse", "stay", "dialog_by_click data/dialogs/hello.xml");
    CDrawableObject* icon = store->Attention().GetIcon();
    const IntRect bounds = icon->GetBounds(0.0f, 0.0f);
    ASSERT_GT(bounds.width, 0);
    const int x = bounds.x + bounds.width / 2;
    const int y = bounds.y + bounds.height / 2;
    EXPECT_TRUE(store->HitTest(x, y, false));
    icon->SetLifeTime(0.0f);
    EXPECT_FALSE(store->HitTest(x, y, false));
}

// The arrow comes when a long construction stalls for lack of gold while nobody looks at it,
// and fades out when the gold is back.
TEST_F(BuildingAttentionTest, TheTutorialArrowPointsAtAStalledConstruction) {
    struct Case {
        bool selected;
        int workers;
        bool arrow;
    };
    for (const Case& c : {Case{false, 1, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.selected) + " " + std::to_string(c.workers));
        level.resources.stock[Resource::kGold] = 100;
        level.persons.personsWorkingAt = c.workers;
        auto bridge = Make("bridge", "place");
        level.orders.selected = c.selected ? bridge.get() : nullptr;
        Update(*bridge, worker());
        ASSERT_EQ(bridge->GetState(), kBuildingConstruction);
        Update(*bridge, worker());
        EXPECT_EQ(bridge->Attention().GetTutorialArrow(), nullptr) << "no arrow while it can pay";

        level.resources.stock[Resource::kGold] = 0;
        Update(*bridge, worker());
        ASSERT_EQ(bridge->Attention().GetTutorialArrow() != nullptr, c.arrow);
        if (!c.arrow)
            continue;
        CDrawableObject* arrow = bridge->Attention().GetTutorialArrow();
        EXPECT_EQ(arrow->GetCentre(), CVector2(100, 130)) << "70 px above the building";
        EXPECT_TRUE(arrow->Fade().IsFadingIn());
        EXPECT_TRUE(arrow->IsAlive());
        for (int i = 0; i < 200; ++i)
            Update(*bridge, worker());
        EXPECT_EQ(arrow->GetAlpha(), 255.0f);
        EXPECT_EQ(bridge->Attention().GetTutorialArrow(), arrow) << "made once";

        level.resources.stock[Resource::kGold] = 100;
        Update(*bridge, worker());
        EXPECT_TRUE(arrow->Fade().IsFadingOut());
        // Shown again, the same arrow comes back.
        bridge->Attention().ShowTutorialArrow();
        EXPECT_EQ(bridge->Attention().GetTutorialArrow(), arrow);
        EXPECT_TRUE(arrow->Fade().IsFadingIn());
        bridge->Attention().HideTutorialArrow();
        EXPECT_TRUE(arrow->Fade().IsFadingOut());
    }
}

} // namespace
} // namespace buildingtest
