// The supply plane over a level made here: its flight from either side, the one parcel it
// drops as it passes the middle, the parcel sinking, landing with two items of the scarcest
// resource that the player picks up, and going once its closing animation has ended; the
// plane's scene reused or replaced by the next flight; a falling parcel's frame.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <string>

#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/level/supplyplane/CSupplyPlane.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/effects/CSupplyParcel.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"

namespace supplyplanetest {
namespace {

using levelboardtest::LevelBoardTest;

// Ends two updates after it starts.
constexpr const char* kShortAnimation = "2\n100\n0 0 0 1 1 0.5\n0.01 0\n0 0\n";

class SupplyPlaneTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        folder.write(CSupplyPlane::kRightwardFile,
                     "<board><Object image='images/test/plane' center_pos='0 0'/></board>");
        folder.write(CSupplyPlane::kLeftwardFile,
                     "<board><Object image='images/test/plane_mirror' center_pos='0 0'/></board>");
        // The parachute over the box.
        folder.write(CSupplyParcel::kSceneFile,
                     "<board><Object image='images/test/brolly' center_pos='0 0'/>"
                     "<Object image='images/test/parsel' center_pos='0 15'/></board>");
        folder.write(CSupplyParcel::kBoxClosing, kShortAnimation);
        folder.write(CSupplyParcel::kBrollyClosing, kShortAnimation);
        AddImage("images/test/plane", 20, 10, levelboardtest::Palette().at('G'));
        AddImage("images/test/plane_mirror", 20, 10, levelboardtest::Palette().at('G'));
        AddImage("images/test/brolly", 30, 10, levelboardtest::Palette().at('Y'));
        AddImage("images/test/parsel", 10, 10, levelboardtest::Palette().at('R'));
        ASSERT_TRUE(Load(
            WriteLevel(3,
                       "background='data/levels/level_3_back.xml' min_butterlys_count='0' "
                       "max_butterlys_count='0' gold='20' food='20' wood='20' coal='7'",
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        Step(1);
        board->GetLevelState().SetStarted(true);
    }
    const CSupplyPlane& Plane() const { return board->GetSupplyPlane().GetOrMake(); }
    // Launches with the side's numbers: the height's random float, then the side's integer.
    void Launch(float height, int side) {
        app.randomFloats = {height};
        app.randoms = {side};
        board->GetSupplyPlane().Launch();
        ASSERT_TRUE(board->GetSupplyPlane().HasPlane());
    }
    // Updates until the plane drops its parcel, with the landing's random floats ready for the
    // update that draws them; the plane's position before that update.
    CVector2 FlyToDrop(float landingX, float landingY) {
        const size_t before = Plane().GetParcels().size();
        CVector2 last;
        for (int i = 0; i < 2000 && Plane().GetParcels().size() == before; ++i) {
            last = Plane().GetPosition();
            app.randomFloats = {landingX, landingY};
            Step(1);
        }
        return last;
    }
    int BoardSounds(const std::string& name) const {
        int count = 0;
        for (size_t i = 0; i < board->Sounds().GetCount(); ++i)
            count += board->Sounds().Get(i)->GetPath() == name ? 1 : 0;
        return count;
    }
    int SoundsPlayed(const std::string& name) const {
        return static_cast<int>(std::count_if(app.sounds.begin(), app.sounds.end(),
                                              [&](const auto& call) { return call.name == name; }));
    }
};

TEST_F(SupplyPlaneTest, AFlightToTheRightWaitsCrossesDropsOneParcelAndEnds) {
    EXPECT_FALSE(board->GetSupplyPlane().HasPlane());
    Launch(60.0f, 50);
    EXPECT_EQ(app.randomFloatBounds.back(), 200.0f);
    EXPECT_EQ(app.randomBounds.back(), 100);
    EXPECT_EQ(Plane().GetSceneFile(), CSupplyPlane::kRightwardFile);
    EXPECT_TRUE(Plane().GetPosition() == CVector2(-230.0f, -90.0f));
    EXPECT_FLOAT_EQ(Plane().GetTarget().x, 1360.0001f);
    EXPECT_FLOAT_EQ(Plane().GetTarget().y, 440.0f);
    EXPECT_EQ(BoardSounds(CSupplyPlane::kEngineSound), 1);

    // 1.5 s on the spot, then 1.5 pixels an update towards the target. The wait falls by 0.01 s
    // steps in float and is 0 or less after the 151st update (computed in float); the update
    // that finds it there moves the plane.
    Step(150);
    EXPECT_TRUE(Plane().GetPosition() == CVector2(-230.0f, -90.0f));
    EXPECT_GT(Plane().GetStartWait(), 0.0f);
    Step(1);
    EXPECT_TRUE(Plane().GetPosition() == CVector2(-230.0f, -90.0f));
    EXPECT_LE(Plane().GetStartWait(), 0.0f);
    Step(1);
    const CVector2 moved = Plane().GetPosition() - CVector2(-230.0f, -90.0f);
    EXPECT_NEAR(moved.Length(), 1.5f, 0.001f);

    // The parcel drops in the first update that finds the plane past x 500, 150 pixels right
    // of and below it, and lands within 100 pixels of there between y 550 and 630.
    const int parachutes = SoundsPlayed(CSupplyPlane::kParachuteSound);
    const CVector2 dropAt = FlyToDrop(30.0f, 70.0f);
    ASSERT_EQ(Plane().GetParcels().size(), 1u);
    EXPECT_GT(dropAt.x, 500.0f);
    EXPECT_LE(dropAt.x - 1.5f, 500.0f);
    EXPECT_TRUE(Plane().IsParcelDropped());
    const CSupplyParcel& parcel = *Plane().GetParcels()[0];
    EXPECT_FLOAT_EQ(parcel.GetTarget().x, dropAt.x + 150.0f + 100.0f - 30.0f);
    EXPECT_FLOAT_EQ(parcel.GetTarget().y, 620.0f);
    EXPECT_EQ(app.randomFloatBounds[app.randomFloatBounds.size() - 2], 200.0f);
    EXPECT_EQ(app.randomFloatBounds.back(), 80.0f);
    EXPECT_EQ(SoundsPlayed(CSupplyPlane::kParachuteSound), parachutes + 1);
    EXPECT_EQ(app.sounds.back().maxInstances, 2);

    // On to the end: no second parcel; the engine fades and the plane's objects go, the empty
    // scene staying.
    for (int i = 0; i < 2000 && !(Plane().GetPosition() == Plane().GetTarget()); ++i)
        Step(1);
    ASSERT_TRUE(Plane().GetPosition() == Plane().GetTarget());
    EXPECT_LE(Plane().GetParcels().size(), 1u);
    ASSERT_FALSE(Plane().GetScene().GetObjects().empty());
    EXPECT_FALSE(Plane().GetScene().GetObjects()[0]->IsAlive());
    Step(300);
    EXPECT_EQ(BoardSounds(CSupplyPlane::kEngineSound), 0);
    EXPECT_TRUE(Plane().HasScene());
}

TEST_F(SupplyPlaneTest, AFlightToTheLeftDropsBelowThePlaneOnceItPassesX400) {
    Launch(0.0f, 51);
    EXPECT_EQ(Plane().GetSceneFile(), CSupplyPlane::kLeftwardFile);
    EXPECT_TRUE(Plane().GetPosition() == CVector2(1305.0f, -150.0f));
    EXPECT_FLOAT_EQ(Plane().GetTarget().x, 1305.0f - 1590.0001f);
    const CVector2 dropAt = FlyToDrop(100.0f, 0.0f);
    ASSERT_EQ(Plane().GetParcels().size(), 1u);
    EXPECT_LT(dropAt.x, 400.0f);
    EXPECT_GE(dropAt.x + 1.5f, 400.0f);
    // Dropped straight below the plane; it has sunk half a pixel in the same update.
    EXPECT_FLOAT_EQ(Plane().GetParcels()[0]->GetPosition().x, dropAt.x);
    EXPECT_FLOAT_EQ(Plane().GetParcels()[0]->GetPosition().y, dropAt.y + 150.0f + 0.5f);
    EXPECT_FLOAT_EQ(Plane().GetParcels()[0]->GetTarget().x, dropAt.x);
    EXPECT_FLOAT_EQ(Plane().GetParcels()[0]->GetTarget().y, 550.0f);
}

TEST_F(SupplyPlaneTest, TheNextFlightReusesTheSceneOnTheSameSideAndReplacesItOnTheOther) {
    Launch(0.0f, 10);
    const Ruba::CBaseBoard* first = &Plane().GetScene();
    Step(200);
    // Called again mid-flight: back to the start, waiting, with a second engine sound.
    Launch(100.0f, 50);
    EXPECT_EQ(&Plane().GetScene(), first);
    EXPECT_TRUE(Plane().GetPosition() == CVector2(-230.0f, -50.0f));
    EXPECT_GT(Plane().GetStartWait(), 0.0f);
    EXPECT_EQ(BoardSounds(CSupplyPlane::kEngineSound), 2);
    // The other side: a new scene of the mirrored file.
    Launch(100.0f, 90);
    EXPECT_EQ(Plane().GetSceneFile(), CSupplyPlane::kLeftwardFile);
    EXPECT_EQ(Plane().GetParcels().size(), 0u);
    // An ended flight's objects come back with the next one.
    const int parachutes = SoundsPlayed(CSupplyPlane::kParachuteSound);
    for (int i = 0; i < 3000 && !(Plane().GetPosition() == Plane().GetTarget()); ++i)
        Step(1);
    ASSERT_FALSE(Plane().GetScene().GetObjects()[0]->IsAlive());
    EXPECT_EQ(SoundsPlayed(CSupplyPlane::kParachuteSound), parachutes + 1) << "one parcel for one flight";
    Launch(100.0f, 90);
    EXPECT_TRUE(Plane().GetScene().GetObjects()[0]->IsAlive());
    EXPECT_FALSE(Plane().IsParcelDropped());
}

TEST_F(SupplyPlaneTest, AParcelLandsWithTwoItemsOfTheScarcestResourceThatArePickedUp) {
    // Coal is the scarcest stock (7). The parcel lands 150 pixels straight below.
    app.randomFloats = {100.0f, 0.0f};
    board->GetSupplyPlane().GetOrMake().DropParcel(300.0f, 400.0f);
    ASSERT_EQ(Plane().GetParcels().size(), 1u);
    const size_t items = board->GetLevelStock().GetItemCount();
    // 150 pixels at 0.5 an update.
    Step(299);
    EXPECT_FALSE(Plane().GetParcels()[0]->IsLanded());
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), items);
    Step(1);
    ASSERT_EQ(Plane().GetParcels().size(), 1u);
    EXPECT_TRUE(Plane().GetParcels()[0]->IsLanded());
    ASSERT_EQ(board->GetLevelStock().GetItemCount(), items + 2);
    EXPECT_EQ(board->GetLevelStock().GetProducedTotal("plane"), 10);
    for (size_t i = items; i < items + 2; ++i) {
        EXPECT_EQ(board->GetLevelStock().GetItem(i).GetResourceName(), "coal");
        EXPECT_EQ(board->GetLevelStock().GetItem(i).GetAmount(), 5);
    }
    // The box and the parachute close, then the parcel goes.
    Step(5);
    EXPECT_EQ(Plane().GetParcels().size(), 0u);

    // Both items, once out and lying, are picked up by a click each.
    Step(60);
    const int coal = board->GetLevelStock().GetStock().Coal();
    for (size_t i = items; i < items + 2; ++i) {
        const CSpawnedResource* item = &board->GetLevelStock().GetItem(i);
        ASSERT_TRUE(item->IsLying()) << i;
        const CVector2 at = item->GetItemObject()->GetCentre();
        board->OnMouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
        EXPECT_FALSE(item->IsLying()) << i;
    }
    Step(300);
    EXPECT_EQ(board->GetLevelStock().GetStock().Coal(), coal + 10);
}

TEST_F(SupplyPlaneTest, AParcelSceneWithoutItsObjectsStillLandsAndThenGoes) {
    folder.write(CSupplyParcel::kSceneFile, "<board></board>");
    app.randomFloats = {100.0f, 0.0f};
    board->GetSupplyPlane().GetOrMake().DropParcel(300.0f, 549.5f);
    const size_t items = board->GetLevelStock().GetItemCount();
    Step(1);
    EXPECT_TRUE(Plane().GetParcels()[0]->IsLanded());
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), items + 2);
    Step(1);
    EXPECT_EQ(Plane().GetParcels().size(), 0u);
}

TEST(SupplyPlaneContent, TheScarcestStockWithTiesToFoodWoodCoalGold) {
    struct Case {
        std::array<int, 4> stock; // gold, food, wood, coal
        const char* content;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, "food"}, {{3, 5, 5, 3}, "coal"}, {{0, 5, 5, 5}, "gold"}, {{5, 5, 1, 5}, "wood"},
        {{5, 1, 1, 5}, "food"},     {{5, 9, 1, 1}, "wood"}, {{1, 9, 9, 1}, "coal"}, {{5, 0, 0, 0}, "food"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CSupplyPlane::ChooseContent(ResourceAmount(c.stock)), c.content)
            << c.stock[0] << " " << c.stock[1] << " " << c.stock[2] << " " << c.stock[3];
}

TEST_F(SupplyPlaneTest, ThePlaneIsInTheReplayDigestOnceItHasFlown) {
    auto digest = [&] {
        CDigestHasher hasher;
        board->AddToDigest(hasher);
        return hasher.Value();
    };
    const auto before = digest();
    EXPECT_EQ(digest(), before);
    Launch(60.0f, 50);
    const auto launched = digest();
    EXPECT_NE(launched, before);
    board->GetSupplyPlane().GetOrMake().DropParcel(300.0f, 400.0f);
    EXPECT_NE(digest(), launched);
}

TEST_F(SupplyPlaneTest, AFallingParcelIsDrawnUnderItsParachute) {
    Step(100); // the fade-in has ended
    // The parachute (yellow) 30 x 10 round the drop point, the box (red) 15 pixels lower.
    board->GetSupplyPlane().GetOrMake().DropParcel(120.0f, 60.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    // Over the level's scene: the camp (red) and the tree (green).
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKYYYKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKRKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");
}

} // namespace
} // namespace supplyplanetest
