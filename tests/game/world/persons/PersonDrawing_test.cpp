// A person drawn to the software device: golden frames of a standing person, of one facing
// left, of a person inside a building (not drawn) and of a walking person's trail; then the
// trail, glow, panel alphas and hit test on the virtual clock.
#include <gtest/gtest.h>

#include "PersonFixture.h"

#include <memory>

#include "framework/graphics/GraphicsWindowTest.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/world/persons/CPerson.h"
#include "support/PersonAccess.h"

namespace persontest {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

class PersonDrawingTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        ResetGameSettings();
        gFrameSequenceCache.clear();
        gSceneShiftX = gSceneShiftY = 0.0f;
    }
    void TearDown() override {
        gFrameSequenceCache.clear();
        ResetGameSettings();
        GraphicsWindowTest::TearDown();
    }
    // count frames of one red picture under the prefix, with the draw offset given.
    void RedFrames(const std::string& prefix, int count, int width, int height, int shiftX = 0) {
        images.push_back(solidImage(width, height, 0xFF0000FFu)); // red in engine layout
        CImageEntry entry;
        entry.frameRect = IntRect(0, 0, width, height);
        entry.shiftX = shiftX;
        entry.image = images.back().get();
        gFrameSequenceCache[prefix] = std::vector<CImageEntry>(static_cast<size_t>(count), entry);
    }
    std::unique_ptr<CPerson> Make(const std::string& kind) {
        return std::make_unique<CPerson>(level.context, nullptr, nullptr, kind, std::vector<int>{});
    }
    void DrawAll(std::initializer_list<CDrawableDummy*> drawables) {
        clear();
        Ruba::Graphics graphics;
        for (CDrawableDummy* drawable : drawables)
            drawable->Draw(graphics);
        graphics.PrepareDraw();
        redraw();
    }

    testsupport::FakeGameServices app;
    testsupport::FakeLevel level;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
};

TEST_F(PersonDrawingTest, GoldenFramesOfAStandingAMirroredAndAHiddenPerson) {
    RedFrames("images/persons/worker/stay/stay_", 2, 20, 10, 10);
    auto worker = Make("worker");
    worker->PlaceAt(50, 60);
    DrawAll({worker.get()});
    // The frame is centred on the position plus its offset, draw_shift_y (12) higher.
    EXPECT_EQ(drawn(), (graphicstest::Drawn{50, 43, 69, 52, 200}));
    EXPECT_EQ(count(kRed), 200);

    // Mirrored, the offset goes to the left as well.
    testsupport::PersonAccess::Mirror(*worker) = -1;
    DrawAll({worker.get()});
    const graphicstest::Drawn mirrored = drawn();
    EXPECT_EQ(mirrored.n, 200);
    EXPECT_EQ(mirrored, (graphicstest::Drawn{30, 43, 49, 52, 200}));

    // Inside a building, held, or in a no-person zone it is not drawn.
    testsupport::PersonAccess::Mirror(*worker) = 1;
    worker->WaitAt(nullptr, 0.0f);
    DrawAll({worker.get()});
    EXPECT_EQ(drawn().n, 0);
    worker->StandStill(true);
    level.persons.inNoPersonZone = true;
    DrawAll({worker.get()});
    EXPECT_EQ(drawn().n, 0);
}

TEST_F(PersonDrawingTest, GoldenFrameOfATrailBehindASpedUpWalker) {
    for (const char* dir : {"walk_up", "walk_down", "walk_right", "walk_right_up", "walk_right_down"})
        RedFrames(std::string("images/persons/worker/walk/") + dir + "/" + dir + "_", 4, 4, 4);
    RedFrames("images/persons/worker/stay/stay_", 1, 4, 4);
    auto worker = Make("worker");
    worker->PlaceAt(20, 80);
    worker->WalkAlongPath({}, nullptr, 180, 80);
    level.status.fastRunMultiplier = 2.0f;
    for (int i = 0; i < 30; ++i)
        worker->Update(nullptr);
    // An image every sixth update at the default 0.05 s: five, 12 pixels apart, each
    // fainter than the next.
    ASSERT_EQ(worker->Look().GetTrailImages().size(), 5u);
    std::vector<CDrawableDummy*> list;
    worker->Look().AppendTrailImages(list);
    EXPECT_LT(list.front()->GetSortY(), worker->GetSortY());
    clear();
    Ruba::Graphics graphics;
    for (CDrawableDummy* image : list)
        image->Draw(graphics);
    worker->Draw(graphics);
    graphics.PrepareDraw();
    redraw();
    uint32_t previousRed = 0;
    float previousX = 0.0f;
    for (const auto& image : worker->Look().GetTrailImages()) {
        const uint32_t red = (pixel(TruncateToInt(image->x), 68) >> 16) & 0xFFu;
        EXPECT_GT(red, previousRed) << image->x;
        if (previousX != 0.0f) {
            EXPECT_EQ(image->x - previousX, 12.0f);
        }
        previousRed = red;
        previousX = image->x;
    }
    EXPECT_EQ(pixel(TruncateToInt(worker->GetPosition().x), 68), kRed);
    EXPECT_EQ(pixel(TruncateToInt(worker->GetPosition().x) - 70, 68), graphicstest::kBlack);
}

TEST_F(PersonDrawingTest, GoldenFrameOfABearsActionPanelAndProgress) {
    for (const char* piece : {"left", "middle", "right"}) {
        images.push_back(solidImage(10, 44, 0xFF00FF00u));
        CImageEntry entry;
        entry.frameRect = IntRect(0, 0, 10, 44);
        entry.image = images.back().get();
        app.images[std::string("images/hud/info_panels/resources_dialog_02_") + piece] = entry;
    }
    auto bear = Make("bear");
    bear->PlaceAt(100, 130);
    DrawAll({});
    Ruba::Graphics graphics;
    bear->Panels().DrawActionPanel(graphics); // alpha 0: nothing
    graphics.PrepareDraw();
    redraw();
    EXPECT_EQ(drawn().n, 0);

    // Hovered for half a second the panel shows fully. Without a font the line is 20 wide:
    // the panel starts 25 px left of the bear, 100 px above it, and is drawn 40 px wide
    // (three middle pieces between the ends).
    for (int i = 0; i < 60; ++i)
        bear->Update(bear->GetPersonTarget());
    ASSERT_EQ(bear->GetPosition(), CVector2(100, 130));
    ASSERT_EQ(bear->Panels().GetActionPanelAlpha(), 1.0f);
    clear();
    bear->Panels().DrawActionPanel(graphics);
    graphics.PrepareDraw();
    redraw();
    const graphicstest::Drawn panel = drawn();
    EXPECT_EQ(panel.y1 - panel.y0 + 1, 44);
    EXPECT_EQ(panel.x0, 75);
    EXPECT_EQ(panel.y0, 30);
    EXPECT_EQ(count(0xFF00FF00u), panel.n);
}

class PersonLooksTest : public PersonTest {};

TEST_F(PersonLooksTest, TrailImagesComeOnlyWhileSpedUpAndFadeAway) {
    Frames("images/persons/worker/walk/walk_right/walk_right_", 4);
    auto worker = Make("worker");
    worker->PlaceAt(0, 0);
    worker->WalkAlongPath({}, nullptr, 5000, 0);
    for (int i = 0; i < 60; ++i)
        worker->Update(nullptr);
    EXPECT_TRUE(worker->Look().GetTrailImages().empty());
    level.status.fastRunMultiplier = 1.5f;
    for (int i = 0; i < 60; ++i)
        worker->Update(nullptr);
    EXPECT_EQ(worker->Look().GetTrailImages().size(), 10u);
    level.status.fastRunMultiplier = 1.0f;
    // Each lives one second at the default fading: its alpha, stepped down by 0.01 in float, is
    // 0 or less at the 101st update after it was made.
    for (int i = 0; i < 100; ++i)
        worker->Update(nullptr);
    EXPECT_EQ(worker->Look().GetTrailImages().size(), 1u);
    worker->Update(nullptr);
    EXPECT_TRUE(worker->Look().GetTrailImages().empty());
    // Wolves leave no trail.
    auto wolf = Make("wolf");
    wolf->WalkAlongPath({}, nullptr, 5000, 0);
    level.status.fastRunMultiplier = 2.0f;
    for (int i = 0; i < 30; ++i)
        wolf->Update(nullptr);
    EXPECT_TRUE(wolf->Look().GetTrailImages().empty());
}

TEST_F(PersonLooksTest, AHoveredIdleBearGlowsAndShowsItsPanel) {
    auto bear = Make("bear");
    bear->PlaceAt(0, 0);
    CInteractionObj* target = bear->GetPersonTarget();
    int updates = 0;
    while (bear->Look().GetHoverGlow() < 120.0f / 255.0f && updates < 100) {
        bear->Update(target);
        ++updates;
    }
    EXPECT_EQ(updates, 19);
    EXPECT_NEAR(bear->Panels().GetActionPanelAlpha(), 0.38f, 0.001f);
    // The mouse leaves: both fade.
    for (int i = 0; i < 19; ++i)
        bear->Update(nullptr);
    EXPECT_EQ(bear->Look().GetHoverGlow(), 0.0f);
    EXPECT_NEAR(bear->Panels().GetActionPanelAlpha(), 0.0f, 0.001f);
    // A bear being fed shows neither.
    testsupport::PersonAccess::State(*bear) = CPersonState::kActedOn;
    for (int i = 0; i < 30; ++i)
        bear->Update(target);
    EXPECT_LT(bear->Panels().GetActionPanelAlpha(), 0.0f);
    // The missing food shows for 2.5 s and goes once the mouse has left.
    bear->StandStill(true);
    bear->Panels().ShowMissingFood();
    for (int i = 0; i < 300; ++i)
        bear->Update(target);
    EXPECT_TRUE(bear->Panels().IsMissingFoodShown());
    EXPECT_EQ(bear->Panels().GetMissingFoodPanelAlpha(), 1.0f);
    bear->Update(nullptr);
    EXPECT_FALSE(bear->Panels().IsMissingFoodShown());
}

TEST_F(PersonLooksTest, TheHitBoxIsTheFirstFrameEnlarged) {
    auto worker = Make("worker");
    testsupport::PersonAccess::Position(*worker) = CVector2(100.7f, 50.2f);
    // 40 by 40 without frames: x from 80 to 119.
    EXPECT_TRUE(worker->HitTest(80, 30));
    EXPECT_TRUE(worker->HitTest(119, 69));
    EXPECT_FALSE(worker->HitTest(79, 50));
    EXPECT_FALSE(worker->HitTest(120, 50));
    CImageEntry entry;
    entry.frameRect = IntRect(0, 0, 10, 20);
    testsupport::PersonAccess::Frames(*worker, "stay").frames = {entry, CImageEntry()};
    // 17 by 34.
    EXPECT_TRUE(worker->HitTest(92, 33));
    EXPECT_FALSE(worker->HitTest(91, 50));
    EXPECT_TRUE(worker->HitTest(108, 66));
    EXPECT_FALSE(worker->HitTest(109, 50));
}

} // namespace
} // namespace persontest
