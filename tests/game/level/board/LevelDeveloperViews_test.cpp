// The level's developer views on the small level of the fixture: only in cheat mode and while
// F1 is held, the way points with their links under the HUD and the buildings' and producers'
// layout bounds over everything; while F2 is held, the polyline each walker follows; and the
// fading trail a sped-up person leaves, which stands in
// the world's depth order right behind the person.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonBackAlpha.h"
#include "platform/window/Keyboard.h"
#include "support/PersonAccess.h"

namespace leveldeveloperviewstest {
namespace {

using levelboardtest::LevelBoardTest;

constexpr int kVirtualKeyF1 = 0x70;

class DeveloperViewsTest : public LevelBoardTest {
protected:
    void TearDown() override {
        gCheatMode = false;
        Platform::releaseAllKeys();
        LevelBoardTest::TearDown();
    }
    std::string FrameOf(bool cheat, bool f1) {
        gCheatMode = cheat;
        Platform::setKeyHeld(kVirtualKeyF1, f1);
        drawFrame([&](Ruba::Graphics& graphics) {
            board->Draw(graphics);
            board->DrawOverlay(graphics);
        });
        return letterFrame(palette);
    }

    // Green way points (and links going up or down), red for links going sideways, the layout
    // bounds a dark red over the scene.
    const std::map<char, uint32_t> palette = {{'K', 0xFF000080u}, {'R', 0xFFFF0000u}, {'Y', 0xFFFFFF00u},
                                              {'G', 0xFF00FF00u}, {'.', 0xFF000000u}, {'B', 0xFF0000FFu}};
};

TEST_F(DeveloperViewsTest, WayPointsAndLayoutBoundsShowOnlyInCheatModeWhileF1IsHeld) {
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0'")));
    Step(300);
    const std::string plain = FrameOf(false, false);
    struct Case {
        bool cheat, f1;
        bool plainFrame;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "cheat " << c.cheat << ", F1 " << c.f1);
        EXPECT_EQ(FrameOf(c.cheat, c.f1) == plain, c.plainFrame);
    }
    // The way points of the path graph (the unlinked one is gone) and of the animals' graph
    // (G), the line from the camp's use point to its way point (Y), and the tree's layout
    // bounds, translucent over its picture (?).
    EXPECT_EQ(FrameOf(true, true), "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKKRRKKKKKKKKKKKKKKK\n"
                                   "KKKRRKKKKKKKKKK?KKKK\n"
                                   "KKKYKKKKKKKKKKK?KKKK\n"
                                   "KKKKKKKKKKKKKKK?KKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKYKKKKKKKKKKKKKKKKK\n"
                                   "KGKKKGKKKGKKKGKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n"
                                   "KGKKKGKKKKKKKKKKKKKK\n"
                                   "KKKKKKKKKKKKKKKKKKKK\n");
}

TEST_F(DeveloperViewsTest, AWalkersPathShowsOnlyInCheatModeWhileF2IsHeld) {
    // A goal out of reach keeps the level in play (without goals it is won at its set-up).
    ASSERT_TRUE(Load(
        WriteLevel(3,
                   "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                   " max_butterlys_count='0' workers_at_main_building='1'",
                   "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
    board->GetLevelState().SetStarted(true);
    // A worker sent to the tree walks from the camp's way point along the path.
    ClickAt(150, 40);
    Step(20);
    constexpr int kVirtualKeyF2 = 0x71;
    const auto pixels = [&](bool cheat, bool f2) {
        gCheatMode = cheat;
        Platform::setKeyHeld(kVirtualKeyF2, f2);
        redraw();
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        std::vector<uint32_t> all;
        for (int y = 0; y < graphicstest::kHeight; ++y)
            for (int x = 0; x < graphicstest::kWidth; ++x)
                all.push_back(pixel(x, y));
        return all;
    };
    const std::vector<uint32_t> plain = pixels(false, false);
    EXPECT_EQ(pixels(false, true), plain);
    EXPECT_EQ(pixels(true, false), plain);
    const std::vector<uint32_t> shown = pixels(true, true);
    const long changed = std::inner_product(shown.begin(), shown.end(), plain.begin(), 0L, std::plus<>(),
                                            [](uint32_t a, uint32_t b) { return a != b ? 1L : 0L; });
    EXPECT_GT(changed, 20) << "the walk's polyline is drawn";
}

// In a zone where persons are not drawn the person draws nothing, but the images it left behind
// still stand in the depth order and fade there.
TEST_F(DeveloperViewsTest, ASpedUpPersonsTrailStandsRightBehindItInTheDepthOrder) {
    for (const char* zones : {"", "<not_draw_persons_zones z='100 100 140 140'/>"}) {
        SCOPED_TRACE(zones);
        ASSERT_TRUE(Load(WriteLevel(3,
                                    "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                    " max_butterlys_count='0' workers_at_main_building='1'",
                                    zones)));
        Step(100);
        CPerson* worker = board->GetPopulation().GetPersons().front();
        worker->PlaceAt(120, 120);
        ASSERT_EQ(board->GetPopulation().IsInNoPersonZone(120.0f, 120.0f), *zones != '\0');
        CImageEntry frame;
        testsupport::PersonAccess::TrailImages(*worker).push_back(
            std::make_unique<CPersonBackAlpha>(frame, 118.0f, 120.0f, 1.0f, 1.0f, 0));
        testsupport::PersonAccess::TrailImages(*worker).push_back(
            std::make_unique<CPersonBackAlpha>(frame, 116.0f, 120.0f, 1.0f, 1.0f, 0));
        const std::vector<CDrawableDummy*> order = board->CollectDepthSorted();
        const auto at = [&](const CDrawableDummy* entry) {
            return std::find(order.begin(), order.end(), entry) - order.begin();
        };
        const long person = at(worker);
        ASSERT_LT(person, static_cast<long>(order.size()));
        for (const auto& image : worker->Look().GetTrailImages()) {
            const long trail = at(image.get());
            ASSERT_LT(trail, static_cast<long>(order.size()));
            EXPECT_LT(trail, person) << "a trail image is drawn under its person";
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), CompareSortY));
        board.reset();
    }
}

} // namespace
} // namespace leveldeveloperviewstest
