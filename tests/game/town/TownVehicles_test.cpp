// The town's scripted scenes on a small town made here: the wanted scene after level 26, the
// plane once the player is far enough, and the train along the railway.
#include <gtest/gtest.h>

#include "TownFixture.h"

#include <cmath>
#include <functional>

#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/widgets/RecordingGraphics.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/TraceCapture.h"

namespace {

using Ruba::CTownBoard;

constexpr const char* kPicture = "<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>";

class TownVehiclesTest : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        AddImage("images/town/ground", 40, 40, 0xFF804020u);
        AddImage("images/town/poster", 200, 100, 0xFF804020u);
        plane = AddImage("images/town/plane", 60, 30, 0xFF804020u).image;
        AddImage("images/town/iron_road_01", 40, 40, 0xFF804020u);
        AddImage("images/town/train_big", 40, 40, 0xFF804020u);
        AddImage("images/town/wagon_big", 40, 40, 0xFF804020u);
        // Past the first visit; a town of no inhabitants, so that the scenes' draws are the
        // only ones.
        Build("building_1");
        gTownPersonsCount = {{0, 0}, {100, 0}};
    }
    void ReachLevel(int next) {
        for (int level = 1; level < next; ++level)
            profile->StoreLevelResult(level, 1);
    }
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step(1);
            if (done())
                return i;
        }
        return limit + 1;
    }
    const Ruba::RubaImage* plane = nullptr;
};

TEST_F(TownVehiclesTest, TheWantedSceneShowsOnceAfterLevel26AndAClickClosesIt) {
    folder_.write(CTownVehicles::kWantedSceneFile,
                  "<layout bounds=\"0 0 200 100\"><Object image=\"images/town/poster\" pos=\"0 0\" "
                  "render_queue=\"1\"/></layout>");
    // Not before level 26 is won.
    Open(kPicture);
    EXPECT_EQ(town->Vehicles().GetWantedScene(), nullptr);
    EXPECT_EQ(profile->GetFlag("was_level_26_cutscene"), "");

    profile->StoreLevelResult(26, 2);
    Reopen();
    Ruba::CBaseBoard* wanted = town->Vehicles().GetWantedScene().get();
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(profile->GetFlag("was_level_26_cutscene"), "yes");
    // Centred on the screen, whatever the town's camera.
    EXPECT_EQ(wanted->GetBoardOffset().x, 512.0f - 100.0f);
    EXPECT_EQ(wanted->GetBoardOffset().y, 384.0f - 50.0f);
    EXPECT_FALSE(wanted->GetObjects()[0]->followsSceneShift);
    EXPECT_FALSE(wanted->GetObjects()[0]->followsSceneScale);
    // It dims the town and plays its sound once its 1.8 s start delay has run: counted down
    // by 0.01 in float, it runs out in the 181st update.
    EXPECT_FALSE(town->IsModalPanelShown());
    EXPECT_EQ(StepUntil([&] { return town->IsModalPanelShown(); }, 2000), 181);
    bool sounded = false;
    for (const auto& sound : app.sounds)
        sounded = sounded || sound.name == CTownVehicles::kWantedSound;
    EXPECT_TRUE(sounded);
    // With nothing animated it stands until its time is above 10 s, which steps of 0.01 in
    // float pass in the 1000th update, then fades out over half a second: 2 a second in float
    // takes its alpha to 0 in the 51st update.
    EXPECT_EQ(StepUntil([&] { return town->Vehicles().GetWantedScene()->IsHiding(); }, 2000), 1000 - 181);
    EXPECT_EQ(StepUntil([&] { return town->Vehicles().GetWantedScene() == nullptr; }, 2000), 51);

    // A second visit never shows it again.
    Reopen();
    EXPECT_EQ(town->Vehicles().GetWantedScene(), nullptr);

    // A click, even during the start delay, closes it at once.
    profile->SetFlag("was_level_26_cutscene", "", false);
    Reopen();
    ASSERT_NE(town->Vehicles().GetWantedScene(), nullptr);
    Step(10);
    town->OnMouseDown(500, 400, 1);
    // The update after the click begins the fade, whose 51 updates follow.
    EXPECT_EQ(StepUntil([&] { return town->Vehicles().GetWantedScene() == nullptr; }, 2000), 52);

    // Without its scene file nothing is shown, and nothing dims the town.
    profile->SetFlag("was_level_26_cutscene", "", false);
    folder_.write(CTownVehicles::kWantedSceneFile, "<layout/>");
    Reopen();
    EXPECT_EQ(town->Vehicles().GetWantedScene(), nullptr);
    EXPECT_FALSE(town->IsModalPanelShown());
}

TEST_F(TownVehiclesTest, ThePlaneCrossesTheSkyOnceThePlayerIsFarEnough) {
    gPlaneFlyPeriod = 15.0f;
    gPlaneStartFlyLevel = 7;
    for (const char* file : {CTownVehicles::kPlaneFile, CTownVehicles::kPlaneMirrorFile})
        folder_.write(
            file, "<layout><Object image=\"images/town/plane\" pos=\"0 0\" render_queue=\"1\"/></layout>");
    // Below the level the timer never runs.
    ReachLevel(6);
    Open(kPicture);
    Step(500);
    EXPECT_EQ(town->Vehicles().GetPlaneScene(), nullptr);
    EXPECT_FLOAT_EQ(town->Vehicles().GetPlaneTimer(), 5.0f);

    struct Case {
        int sideDraw; // above 50: from the right
        const char* file;
        float startX;
        float directionX;
    } cases[] = {
        {50, CTownVehicles::kPlaneFile, -200.0f, 1.0f},
        {51, CTownVehicles::kPlaneMirrorFile, 1224.0f, -1.0f},
    };
    ReachLevel(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        app.randoms = {c.sideDraw};
        Reopen();
        // The first flight comes after a third of the period.
        EXPECT_EQ(StepUntil([&] { return town->Vehicles().GetPlaneScene() != nullptr; }, 1000), 500);
        const CVector2 at = town->Vehicles().GetPlanePosition();
        const CVector2 target = town->Vehicles().GetPlaneTarget();
        EXPECT_FLOAT_EQ(town->Vehicles().GetPlaneTimer(), 15.0f);
        EXPECT_TRUE(IsSamePath(town->Vehicles().GetPlaneScene()->GetBoardFile(), c.file));
        // It flies 150 px a second along (0.6, 0.2) across the whole screen and beyond.
        EXPECT_EQ(at.x, c.startX);
        EXPECT_GE(at.y, -150.0f - 1.0f);
        EXPECT_LT(at.y, 50.0f);
        EXPECT_NEAR((target.x - c.startX) / (target.y - at.y), c.directionX * 3.0f, 0.01f);
        EXPECT_NEAR(std::hypot(target.x - c.startX, target.y - at.y), std::hypot(1424.0f, 1168.0f), 2.0f);
        EXPECT_EQ(town->Vehicles().GetPlaneScene()->GetBoardOffset().x, at.x);
        // The plane flies over the town: it pans and zooms with the town's camera.
        EXPECT_TRUE(town->Vehicles().GetPlaneScene()->GetObjects()[0]->followsSceneShift);
        EXPECT_TRUE(town->Vehicles().GetPlaneScene()->GetObjects()[0]->followsSceneScale);
        const auto planeDrawnAt = [&](float shiftX) {
            gSceneShiftX = shiftX;
            screentest::RecordingGraphics graphics;
            town->Draw(graphics);
            for (const screentest::DrawCall& call : graphics.calls)
                if (call.image == plane)
                    return call.kind == screentest::DrawCall::kTransformed ? call.placedX
                                                                           : static_cast<float>(call.x);
            ADD_FAILURE() << "the plane is not drawn";
            return 0.0f;
        };
        const float camera = gSceneShiftX;
        EXPECT_FLOAT_EQ(planeDrawnAt(-300.0f) - planeDrawnAt(0.0f), -300.0f);
        gSceneShiftX = camera;
        bool sounded = false;
        for (const auto& sound : app.sounds)
            sounded = sounded || sound.name == CTownVehicles::kPlaneSound;
        EXPECT_TRUE(sounded);
        // It lands on its target and its objects go; the scene stays for the next flight.
        const int arrived = StepUntil(
            [&] {
                return town->Vehicles().GetPlanePosition().x == target.x &&
                       town->Vehicles().GetPlanePosition().y == target.y;
            },
            2000);
        EXPECT_LE(arrived, 1300);
        ASSERT_NE(town->Vehicles().GetPlaneScene(), nullptr);
        ASSERT_EQ(town->Vehicles().GetPlaneScene()->GetObjects().size(), 1u);
        EXPECT_FALSE(town->Vehicles().GetPlaneScene()->GetObjects()[0]->IsAlive());
        // The next flight comes a period after the last began, and revives them.
        app.randoms = {c.sideDraw};
        StepUntil([&] { return town->Vehicles().GetPlanePosition().x != target.x; }, 1000);
        EXPECT_TRUE(town->Vehicles().GetPlaneScene()->GetObjects()[0]->IsAlive());
    }
}

TEST_F(TownVehiclesTest, APeriodOfNothingNeverPilesUpPlanesAndTheirSounds) {
    for (const char* file : {CTownVehicles::kPlaneFile, CTownVehicles::kPlaneMirrorFile})
        folder_.write(
            file, "<layout><Object image=\"images/town/plane\" pos=\"0 0\" render_queue=\"1\"/></layout>");
    ReachLevel(7);
    // From the tuning file (bounded as it is read, and said so), and set as it stands.
    struct Case {
        const char* fileValue; // null: the value below is set directly
        float period;
    } cases[] = {{"0", 1.0f}, {"-30", 1.0f}, {nullptr, 0.0f}, {nullptr, -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileValue != nullptr ? c.fileValue : std::to_string(c.period));
        if (c.fileValue != nullptr) {
            const testsupport::TraceCapture traces;
            const std::string settings =
                folder_.write("data/game_settings.xml",
                              std::string("<game_settings plane_start_fly_level=\"7\" plane_fly_period=\"") +
                                  c.fileValue + "\"><town_persons_count a=\"0 0\"/></game_settings>");
            LoadGameSettings(settings);
            EXPECT_EQ(gPlaneFlyPeriod, c.period);
            EXPECT_TRUE(traces.contains("plane_fly_period in " + settings + " is " + c.fileValue));
        } else {
            gPlaneStartFlyLevel = 7;
            gPlaneFlyPeriod = c.period;
        }
        Open(kPicture);
        app.sounds.clear();
        Step(1000);
        // A flight a second at most; each replaces the last, whose sound fades out.
        int planeSounds = 0;
        for (const auto& sound : app.sounds)
            planeSounds += sound.name == CTownVehicles::kPlaneSound ? 1 : 0;
        EXPECT_EQ(planeSounds, 10);
        int kept = 0;
        for (size_t i = 0; i < town->Sounds().GetCount(); ++i)
            kept += IsSamePath(town->Sounds().Get(i)->GetPath(), CTownVehicles::kPlaneSound) ? 1 : 0;
        EXPECT_LE(kept, 3);
    }
}

TEST_F(TownVehiclesTest, TheTrainRunsOnTheRailwayAndStandsAtABuiltStation) {
    folder_.write("data/animations/train/big_motion.anm", "3\n10\n0 0 0 1 1 1\n10 0 0 1 1 1\n20 0 0 1 1 1\n"
                                                          "30 0 0 1 1 1\n");
    folder_.write("data/animations/train/big_stay.anm", "1\n10\n0 0 0 1 1 1\n0 0 0 1 1 1\n");
    const std::string train = "<Object image=\"images/town/train_big\" pos=\"100 100\" render_queue=\"1\" "
                              "animation=\"data/animations/train/big_motion.anm\"/>"
                              "<Object image=\"images/town/wagon_big\" pos=\"60 100\" render_queue=\"1\"/>";
    const std::string rail = "<Object image=\"images/town/iron_road_01\" pos=\"0 120\" render_queue=\"1\"/>";
    struct Case {
        bool railway;
        bool station;
        const char* animation;
    } cases[] = {
        {true, false, "data/animations/train/big_motion.anm"},
        {true, true, "data/animations/train/big_stay.anm"},
        {false, false, "data/animations/train/big_motion.anm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.railway) + " " + std::to_string(c.station));
        profile->SetFlag("building_builded_building_15", c.station ? "yes" : "", false);
        // The first train after 15 s plus a draw below 60.
        app.randomFloats = {5.0f};
        Open(kPicture + train + (c.railway ? rail : std::string()));
        EXPECT_FLOAT_EQ(town->Vehicles().GetTrainTimer(), 20.0f);
        EXPECT_EQ(town->Vehicles().HasRailway(), c.railway);
        const auto& parts = town->Vehicles().GetTrainObjects();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0]->GetName(), "train_big");
        for (const Ruba::CDrawableObject* part : parts)
            EXPECT_FALSE(part->IsAlive());
        ASSERT_NE(parts[0]->GetAnimation(), nullptr);
        EXPECT_TRUE(IsSamePath(parts[0]->GetAnimation()->GetFileName(), c.animation));
        EXPECT_FALSE(parts[0]->GetAnimation()->IsLooped());
        ASSERT_NE(town->Vehicles().GetTrainSound(), nullptr);

        app.randomFloats = {30.0f};
        const int came = StepUntil([&] { return parts[1]->IsAlive(); }, 2100);
        if (!c.railway) {
            // Without the railway the train never runs.
            EXPECT_EQ(came, 2101);
            EXPECT_FLOAT_EQ(town->Vehicles().GetTrainTimer(), 20.0f);
            continue;
        }
        EXPECT_EQ(came, 2000);
        // The next one after 45 s plus a draw below 60.
        EXPECT_EQ(town->Vehicles().GetTrainTimer(), 75.0f);
        // The moving train's sound fades in; standing or at its end it fades out.
        Step(25);
        EXPECT_EQ(town->Vehicles().GetTrainSound()->IsFadingIn(), !c.station);
        Step(100);
        EXPECT_FALSE(town->Vehicles().GetTrainSound()->IsFadingIn());
        EXPECT_TRUE(town->Vehicles().GetTrainSound()->IsFadingOut() ||
                    town->Vehicles().GetTrainSound()->GetFadeLevel() == 0.0f);
    }
}

} // namespace
