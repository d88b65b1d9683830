// A resource producer drawn to the software device: its scene at the level object's place,
// highlighted while hovered, hidden while inactive, and the queue icon at its anchor.
#include <gtest/gtest.h>

#include "framework/graphics/GraphicsWindowTest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/BlockFont.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/TempFolder.h"

namespace producertest {
namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;

class ResourceProducerDrawingTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        gSceneShiftX = 0.0f;
        gSceneShiftY = 0.0f;
        folder.write("data/resource_producers/gold_hill/back.xml",
                     "<board>"
                     "<Object image='images/resource_producers/gold_hill/gold_hill' center_pos='20 20'/>"
                     "<Object image='images/hud/queue_marker' center_pos='20 -10'/>"
                     "</board>");
        // Scene objects ask for their pictures by the normalised path.
        Picture("images\\resource_producers\\gold_hill\\gold_hill", 10, 8, kGreen);
        Picture("images/hud/queue_marker", 4, 4, 0xFFFF0000u);
    }
    void Picture(const std::string& name, int width, int height, uint32_t enginePixel) {
        images.push_back(solidImage(width, height, enginePixel));
        CImageEntry entry;
        entry.frameRect = IntRect(0, 0, width, height);
        entry.image = images.back().get();
        app.images[name] = entry;
    }

    testsupport::FakeGameServices app;
    testsupport::TempFolder folder;
    testsupport::CurrentFolder here{folder.path()};
    testsupport::FakeLevel level;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
};

TEST_F(ResourceProducerDrawingTest, GoldenFramesOfTheSceneAndTheQueueIcon) {
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 100.0f);
    producer.LoadLayout(CVector2(80.0f, 80.0f), "");
    producer.Update();

    // The 10 x 8 picture centred on its place in the scene: (20, 20) from the top-left (80, 80).
    drawFrame([&](Ruba::Graphics& graphics) { producer.Draw(graphics); });
    EXPECT_EQ(drawn(), (graphicstest::Drawn{95, 96, 104, 103, 80}));
    EXPECT_EQ(count(kGreen), 80);

    // The queue marker anchor (20, -10) left the scene: only the icon is drawn, centred on it.
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawQueueIcon(graphics); });
    EXPECT_EQ(drawn(), (graphicstest::Drawn{98, 68, 101, 71, 16}));

    // The scene shift moves the icon with the camera.
    gSceneShiftX = -10.0f;
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawQueueIcon(graphics); });
    gSceneShiftX = 0.0f;
    EXPECT_EQ(drawn(), (graphicstest::Drawn{88, 68, 91, 71, 16}));

    // The level draws its order indicator over the drawn scene, never over a hidden one.
    auto indicators = [&] {
        int n = 0;
        for (const auto& call : level.orders.calls)
            n += call.name == "DrawOrderIndicator" && call.object == &producer ? 1 : 0;
        return n;
    };
    EXPECT_EQ(indicators(), 1);
    producer.SetActive(false);
    drawFrame([&](Ruba::Graphics& graphics) { producer.Draw(graphics); });
    EXPECT_EQ(drawn().n, 0);
    EXPECT_EQ(indicators(), 1);

    // A scene without the anchor has the icon centred on the producer.
    folder.write(
        "data/resource_producers/gold_hill/back.xml",
        "<board><Object image='images/resource_producers/gold_hill/gold_hill' center_pos='20 20'/></board>");
    CResourceProducer unmarked(level.context, "gold_hill", 100.0f, 100.0f);
    unmarked.LoadLayout(CVector2(80.0f, 80.0f), "");
    drawFrame([&](Ruba::Graphics& graphics) { unmarked.DrawQueueIcon(graphics); });
    EXPECT_EQ(drawn(), (graphicstest::Drawn{98, 98, 101, 101, 16}));
}

// The progress bar at the settler's progress point: the frame of the work done while he works,
// then the full frame fading out once the yield is in.
TEST_F(ResourceProducerDrawingTest, TheProgressBarShowsTheWorkDoneAndFadesOutFull) {
    // Five frames from empty to full, each a 2 x 2 square of its own colour (engine order:
    // red in the low byte).
    const uint32_t frameColours[] = {0xFF000010u, 0xFF000020u, 0xFF000030u, 0xFF000040u, 0xFF000050u};
    gProgressFrames.clear();
    for (uint32_t colour : frameColours)
        gProgressFrames.push_back(solidImage(2, 2, colour));
    CResourceProducerSettings settings;
    settings.interactionTime = 1.0f; // a hundred work frames
    settings.chargeAfterNUsings = 3;
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 100.0f, settings);
    CPerson worker(level.context, nullptr, nullptr, "worker", {});
    worker.PlaceAt(50.0f, 60.0f);
    // The red of the one frame drawn, or -1 when none is.
    auto drawnFrame = [&] {
        drawFrame([&](Ruba::Graphics& graphics) { producer.DrawProgressBar(graphics); });
        const graphicstest::Drawn bar = drawn();
        return bar.n == 0 ? -1 : static_cast<int>((pixel(bar.x0, bar.y0) >> 16) & 0xFFu);
    };
    EXPECT_EQ(drawnFrame(), -1) << "nobody works there";
    // The bar fades in (3 a second) as the work starts; then the frame nearest the work done
    // shows at 40, 70 and 90 hundredths.
    std::vector<int> frames;
    for (int frame = 1; frame < 100; ++frame) {
        ASSERT_FALSE(producer.DoWork(worker));
        producer.Update();
        if (frame == 40 || frame == 70 || frame == 90)
            frames.push_back(drawnFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0x30, 0x40, 0x50}));
    // The last hundredth (or two, as the sums round) brings the yield.
    bool yielded = false;
    for (int frame = 0; frame < 3 && !yielded; ++frame)
        yielded = producer.DoWork(worker);
    ASSERT_TRUE(yielded);
    producer.Update();
    // Full while it fades out: a third of a second later it is gone.
    const int full = drawnFrame();
    EXPECT_GT(full, 0x48);
    EXPECT_LE(full, 0x50);
    for (int i = 0; i < 35; ++i)
        producer.Update();
    EXPECT_EQ(drawnFrame(), -1);
    gProgressFrames.clear();
}

TEST_F(ResourceProducerDrawingTest, DeveloperOverlaysShowTheDepthKeyAndTheSceneRectangle) {
    folder.write("data/resource_producers/gold_hill/back.xml",
                 "<board bounds='10 5 40 30'>"
                 "<Object image='images/resource_producers/gold_hill/gold_hill' center_pos='20 20'/>"
                 "<Object image='images/hud/y_sort_pos' center_pos='20 35'/>"
                 "</board>");
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 100.0f);
    producer.LoadLayout(CVector2(80.0f, 80.0f), "");
    auto overlay = [&](void (CResourceProducer::*draw)(Ruba::Graphics&)) {
        drawFrame([&](Ruba::Graphics& graphics) {
            graphics.SetColor(Color(255, 255, 255, 255));
            (producer.*draw)(graphics);
        });
        return drawn();
    };
    // From x - 3 to x + 3 (the device leaves a line's last pixel out) at the sort y taken from
    // the anchor (80 + 35).
    EXPECT_EQ(overlay(&CResourceProducer::DrawSortPosition), (graphicstest::Drawn{97, 115, 102, 115, 6}));
    // The scene's bounds at its top-left corner: (90, 85), 40 x 30.
    EXPECT_EQ(overlay(&CResourceProducer::DrawLayoutBounds), (graphicstest::Drawn{90, 85, 129, 114, 1200}));
}

// The producer's panels: three-piece panels in green, icons in blue, text in white from a
// block font.
class ResourceProducerPanelsTest : public ResourceProducerDrawingTest {
protected:
    void SetUp() override {
        ResourceProducerDrawingTest::SetUp();
        app.width = graphicstest::kWidth;
        app.fonts[1] = &font; // the hint font
        app.texts[102] = u"P";
        app.texts[103] = u"Y";
        app.texts[105] = u"M";
        app.texts[112] = u"S";
        for (const char* piece : {"left", "middle", "right"}) {
            Picture(std::string("images/hud/info_panels/resources_dialog_02_") + piece, 10, 44, kGreen);
            Picture(std::string("images/hud/info_panels/resources_dialog_04_") + piece, 10, 82, kGreen);
        }
        for (const char* icon : {"gold_cost", "wood_cost", "food_cost", "coal_cost", "worker_icon"})
            Picture(std::string("images/buildings/") + icon, 6, 6, 0xFFFF0000u); // blue
    }
    void TearDown() override { ResourceProducerDrawingTest::TearDown(); }
    // Wood, 4 a yield, three yields before it is empty, under the name "AB".
    static CResourceProducerSettings Settings() {
        CResourceProducerSettings settings;
        settings.interactionTime = 0.01f;
        settings.resourceName = "wood";
        settings.resourceCount = 4;
        settings.chargeAfterNUsings = 3;
        settings.drawName = u"AB";
        return settings;
    }
    void Steps(CResourceProducer& producer, int steps) {
        for (int i = 0; i < steps; ++i)
            producer.Update();
    }
    // One row of the frame: G panel, B icon, W text at full alpha, the same in lower case at
    // about half, . nothing, ? any other mix.
    // The rows of the panel's 60 px from x 67.
    std::vector<std::string> Rows(std::initializer_list<int> ys) {
        std::vector<std::string> rows;
        for (int y : ys)
            rows.push_back(Row(67, y, 60));
        return rows;
    }
    std::string Row(int x, int y, int width) {
        std::string out;
        for (int col = x; col < x + width; ++col) {
            const uint32_t argb = pixel(col, y);
            const int r = static_cast<int>((argb >> 16) & 0xFFu);
            const int g = static_cast<int>((argb >> 8) & 0xFFu);
            const int b = static_cast<int>(argb & 0xFFu);
            auto bucket = [](int channel) { return channel > 200 ? 2 : channel > 100 ? 1 : 0; };
            const int lr = bucket(r), lg = bucket(g), lb = bucket(b);
            char c = '?';
            if (lr == 0 && lg == 0 && lb == 0)
                c = '.';
            else if (lr == 0 && lb == 0)
                c = lg == 2 ? 'G' : 'g';
            else if (lr == 0 && lg == 0)
                c = lb == 2 ? 'B' : 'b';
            else if (lr == lg && lg == lb)
                c = lr == 2 ? 'W' : 'w';
            out += c;
        }
        return out;
    }

    testsupport::BlockFont font;
};

TEST_F(ResourceProducerPanelsTest, GoldenFramesOfTheYieldPanelFadingInAndAfterAYield) {
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 120.0f, Settings());
    level.orders.hovered = &producer;
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawYieldPanel(graphics); });
    EXPECT_EQ(drawn().n, 0); // not faded in at all yet

    Steps(producer, 25);
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawYieldPanel(graphics); });
    // Half faded in: four rows (82 px) 100 px above the producer. The widest line is the
    // worker's "P", icon, "1" with 10 more: 36, so the panel starts 18 + 15 left of the
    // producer and is drawn 60 wide for the 56 asked; the last text runs below it.
    const graphicstest::Drawn half = drawn();
    EXPECT_EQ(half.x0, 67);
    EXPECT_EQ(half.y0, 20);
    EXPECT_EQ(half.x1, 126);
    EXPECT_EQ(half.y1, 111);
    // The icon rows of the three lines, each icon's centre 6 px above its text line: a worker
    // and "1"; the wood icon and the 4 a yield brings; the wood icon and the 12 still to come.
    EXPECT_EQ(Rows({21, 47, 65, 83, 104}), (std::vector<std::string>{
                                               "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                                               "ggggggggggggggggggggwwwwwwwbbbbbbwwwwwgggggggggggggggggggggg",
                                               "gggggggggggggggggwwwwwwwwggbbbbbbwwwwwwwwggggggggggggggggggg",
                                               "gggggggggggggggggwwwwwbbbbbbgggggwwwwwwwwggggggggggggggggggg",
                                               "............wwwwwwww........wwwwwwww..wwwwwwww..............",
                                           }));

    // Faded in, and one yield later only 8 are still to come: the last line is one digit
    // shorter and centred again.
    Steps(producer, 25);
    CPerson worker(level.context, nullptr, nullptr, "worker", {});
    EXPECT_TRUE(producer.DoWork(worker));
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawYieldPanel(graphics); });
    EXPECT_EQ(Rows({21, 47, 65, 83, 104}), (std::vector<std::string>{
                                               "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
                                               "GGGGGGGGGGGGGGGGGGGGWWWWWWWBBBBBBWWWWWGGGGGGGGGGGGGGGGGGGGGG",
                                               "GGGGGGGGGGGGGGGGGWWWWWWWWGGBBBBBBWWWWWWWWGGGGGGGGGGGGGGGGGGG",
                                               "GGGGGGGGGGGGGGGGGWWWWWWWWGGBBBBBBWWWWWWWWGGGGGGGGGGGGGGGGGGG",
                                               ".................WWWWWWWW........WWWWWWWW...................",
                                           }));
}

TEST_F(ResourceProducerPanelsTest, TheYieldPanelIsAsWideAsItsFiguresAndLeavesOutAnUnknownResourcesIcon) {
    CResourceProducerSettings settings = Settings();
    settings.drawName = u"ABCDEFGH";
    settings.resourceName = "stone";
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 120.0f, settings);
    level.orders.hovered = &producer;
    Steps(producer, 50);
    drawFrame([&](Ruba::Graphics& graphics) { producer.DrawYieldPanel(graphics); });
    // The rows of figures set the width, not the name above them: the worker's row with 10
    // more is the widest (36), so the panel starts 18 + 15 left of the producer and is drawn 60
    // wide for the 56 asked; the 80 px name, centred on it, runs 10 px past either side.
    const std::string top = Row(40, 21, 110);
    EXPECT_EQ(40 + static_cast<int>(top.find('G')), 67);
    EXPECT_EQ(40 + static_cast<int>(top.rfind('G')), 126);
    const graphicstest::Drawn all = drawn();
    EXPECT_EQ(all.x0, 57);
    // Only the worker's 6 x 6 icon is left; the amounts stand without one.
    int icon = 0;
    for (int y = all.y0; y <= all.y1; ++y) {
        const std::string row = Row(all.x0, y, all.x1 - all.x0 + 1);
        icon += static_cast<int>(std::count(row.begin(), row.end(), 'B'));
    }
    EXPECT_EQ(icon, 36);
}

TEST_F(ResourceProducerPanelsTest, GoldenFramesOfTheOrderFeedback) {
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 120.0f, Settings());
    level.orders.hovered = &producer;
    Steps(producer, 50);
    producer.ShowOrderFeedback();
    auto both = [&](Ruba::Graphics& graphics) {
        producer.DrawYieldPanel(graphics);
        producer.DrawInfoPanel(graphics);
    };
    // A quarter second after the order the yield panel is half faded out and the feedback
    // half in over it (? where the two texts mix).
    Steps(producer, 25);
    drawFrame(both);
    EXPECT_EQ(Rows({21, 47, 65, 83, 104}), (std::vector<std::string>{
                                               "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                                               "gggggggggggggggggggg????????bb????????gggggggggggggggggggggg",
                                               "ggggggggggggggggg????????ggbbbbbb????????ggggggggggggggggggg",
                                               "gggggggggggggggggwwwwwbbbbbbgggggwwwwwwwwggggggggggggggggggg",
                                               "............wwwwwwww........wwwwwwww..wwwwwwww..............",
                                           }));
    // A second after it only the feedback shows: two rows (44 px), the name and "M", a
    // worker and "1", as wide as the yield panel was.
    Steps(producer, 75);
    drawFrame(both);
    EXPECT_EQ(Rows({21, 47, 56, 64, 83}), (std::vector<std::string>{
                                              "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
                                              "GGGGGGGGGGGGGGGGGGGGWWWWWWWBBBBBBWWWWWGGGGGGGGGGGGGGGGGGGGGG",
                                              "GGGGGGGGGGGGGGGGGWWWWWWWWWWWGGWWWWWWWWWWWGGGGGGGGGGGGGGGGGGG",
                                              ".................WWWWWWWW........WWWWWWWW...................",
                                              "............................................................",
                                          }));
    // The mouse leaves: 2.5 s after the order the feedback fades out, in half a second.
    level.orders.hovered = nullptr;
    Steps(producer, 145);
    drawFrame(both);
    EXPECT_EQ(Row(67, 21, 60), std::string(60, 'G'));
    Steps(producer, 60);
    drawFrame(both);
    EXPECT_EQ(drawn().n, 0);
}

// Where the panels stand: over the scene's info_panel_pos anchor (two rows centred on it, or
// four), else 100 px above the producer, and always on the screen. Both panels here are 36 wide
// inside (drawn 56 with their ends).
TEST_F(ResourceProducerPanelsTest, PanelsStandOverTheAnchorOrAboveTheProducerAndStayOnTheScreen) {
    folder.write("data/resource_producers/pine_tree/back.xml",
                 "<board><Object image='images/hud/info_panel_pos' center_pos='30 5'/></board>");
    struct Case {
        const char* what;
        const char* kind;
        CVector2 position;
        CVector2 sceneTopLeft;
        int rows; // 2: the order feedback, 4: the yield panel
        int x, y;
    };
    const Case cases[] = {
        {"no anchor: 100 px above, centred", "gold_hill", {100, 120}, {0, 0}, 2, 67, 20},
        {"no anchor, near the left and top edges", "gold_hill", {10, 50}, {0, 0}, 2, 5, 10},
        {"no anchor, near the right edge", "gold_hill", {190, 120}, {0, 0}, 2, 125, 20},
        {"anchor, two rows (44 px) centred on it", "pine_tree", {0, 0}, {70, 55}, 2, 67, 38},
        {"anchor, four rows (82 px) centred on it", "pine_tree", {0, 0}, {70, 55}, 4, 67, 19},
        {"anchor near the top edge", "pine_tree", {0, 0}, {70, -5}, 2, 67, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CResourceProducer producer(level.context, c.kind, c.position.x, c.position.y, Settings());
        producer.LoadLayout(c.sceneTopLeft, "");
        level.orders.hovered = c.rows == 4 ? &producer : nullptr;
        if (c.rows == 2)
            producer.ShowOrderFeedback();
        Steps(producer, 50);
        drawFrame([&](Ruba::Graphics& graphics) {
            producer.DrawYieldPanel(graphics);
            producer.DrawInfoPanel(graphics);
        });
        EXPECT_EQ(drawn().x0, c.x);
        EXPECT_EQ(drawn().y0, c.y);
    }
}

// The order feedback over time, seen in the two panels' opacity: it takes the yield panel's
// place while the pointer rests on the producer, lasts 2.5 s from the order once the pointer
// has left, and the yield panel then waits half a second before it shows again.
TEST_F(ResourceProducerPanelsTest, TheOrderFeedbackTakesTheYieldPanelsPlaceForTwoAndAHalfSeconds) {
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 120.0f, Settings());
    // The opacity of a panel drawn alone, from its green at the top row.
    auto opacity = [&](void (CResourceProducer::*draw)(Ruba::Graphics&)) {
        drawFrame([&](Ruba::Graphics& graphics) { (producer.*draw)(graphics); });
        return static_cast<float>((pixel(68, 21) >> 8) & 0xFFu) / 255.0f;
    };
    // One row per phase, run in order: whether an order is given at its start, whether the
    // pointer rests on the producer, how many update steps (0.01 s) pass, and what shows after.
    struct Phase {
        const char* what;
        bool order;
        bool hovered;
        int steps;
        float feedback;
        float yield;
    };
    const Phase phases[] = {
        {"pointed at", false, true, 100, 0.0f, 1.0f},
        {"ordered: the panels cross-fade", true, true, 25, 0.5f, 0.5f},
        {"faded across", false, true, 75, 1.0f, 0.0f},
        {"the pointer leaves before 2.5 s", false, false, 140, 1.0f, 0.0f},
        {"2.5 s after the order", false, false, 20, 0.82f, 0.0f},
        {"faded out", false, false, 50, 0.0f, 0.0f},
        {"pointed at again: hidden for half a second", false, true, 50, 0.0f, 0.0f},
        {"then fading in", false, true, 25, 0.0f, 0.5f},
        {"ordered while the pointer stays", true, true, 400, 1.0f, 0.0f},
        // The update the pointer leaves in still holds the feedback: it falls in the next 24.
        {"the pointer leaves after 2.5 s: fading out at once", false, false, 25, 0.52f, 0.0f},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        if (phase.order)
            producer.ShowOrderFeedback();
        level.orders.hovered = phase.hovered ? &producer : nullptr;
        Steps(producer, phase.steps);
        // The tolerance is the pixel's eight bits, far below a step of 0.02: the row's time
        // is met to the update.
        EXPECT_NEAR(opacity(&CResourceProducer::DrawInfoPanel), phase.feedback, 0.005f);
        EXPECT_NEAR(opacity(&CResourceProducer::DrawYieldPanel), phase.yield, 0.005f);
    }
}

} // namespace
} // namespace producertest
