// The HUD's three-piece panels and strips, the progress bar and the round progress indicator,
// drawn to the software device.
#include <gtest/gtest.h>

#include "framework/graphics/GraphicsWindowTest.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/ui/ImagePixels.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "support/FakeGameServices.h"

namespace uitest {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class HudDrawingTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        graphics = std::make_unique<Ruba::Graphics>(); // clips to the window just made
        gProgressFrames.clear();
    }
    void TearDown() override {
        gProgressFrames.clear();
        graphics.reset();
        GraphicsWindowTest::TearDown();
    }

    // A picture of one colour (0xAARRGGBB) served under the name.
    CImageEntry& Picture(const std::string& name, int width, int height, uint32_t argb) {
        images.push_back(std::make_unique<Ruba::RubaImage>());
        Ruba::RubaImage* image = images.back().get();
        image->CreateBits(width, height);
        FillImageColor(image, static_cast<int>(argb >> 24), static_cast<int>((argb >> 16) & 0xFF),
                       static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF));
        CImageEntry& entry = app.images[name];
        entry.name = name;
        entry.image = image;
        entry.frameRect = IntRect(0, 0, width, height);
        return entry;
    }
    void PanelPictures(int rows, int left, int middle, int right, int height) {
        const std::string base = "images/hud/info_panels/resources_dialog_0" + std::to_string(rows) + "_";
        Picture(base + "left", left, height, kRed);
        Picture(base + "middle", middle, height, kGreen);
        Picture(base + "right", right, height, kBlue);
    }
    // The colours along one row from x0 to x1 (inclusive), as runs "R10 G20 B10".
    std::string Runs(int row, int x0, int x1) {
        std::string out;
        char last = 0;
        int count = 0;
        auto flush = [&] {
            if (count > 0)
                out += (out.empty() ? "" : " ") + std::string(1, last) + std::to_string(count);
        };
        for (int x = x0; x <= x1; ++x) {
            const uint32_t p = pixel(x, row);
            const char c = p == kRed ? 'R' : p == kGreen ? 'G' : p == kBlue ? 'B' : p == kWhite ? 'W' : '.';
            if (c != last) {
                flush();
                last = c;
                count = 0;
            }
            ++count;
        }
        flush();
        return out;
    }
    void Show() {
        graphics->PrepareDraw();
        redraw();
    }

    testsupport::FakeGameServices app;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
    std::unique_ptr<Ruba::Graphics> graphics;
};

TEST_F(HudDrawingTest, InfoPanelsTileTheirMiddleToAtLeastTheWidth) {
    PanelPictures(1, 10, 20, 10, 26);
    struct Case {
        int width;
        int drawn;
        const char* runs;
    };
    // Drawn from x = 5 (5.7 truncated) on a 200-pixel row.
    const Case cases[] = {
        {100, 120, ".5 R10 G100 B10 .75"}, // (100 - 20) / 20 + 1 = 5 tiles
        {20, 40, ".5 R10 G20 B10 .155"},
        {5, 40, ".5 R10 G20 B10 .155"}, // (5 - 20) / 20 rounds toward zero: still one tile
        {-30, 20, ".5 R10 B10 .175"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        clear();
        EXPECT_EQ(DrawInfoPanel(*graphics, 1, 5.0f, 5.0f, c.width, true), c.drawn);
        Show();
        EXPECT_EQ(Runs(10, 0, 199), ".200"); // measuring draws nothing
        clear();
        EXPECT_EQ(DrawInfoPanel(*graphics, 1, 5.7f, 5.0f, c.width, false), c.drawn);
        Show();
        EXPECT_EQ(Runs(10, 0, 199), c.runs);
    }
    // Row counts outside 1 to 4 draw nothing and give the width back.
    clear();
    EXPECT_EQ(DrawInfoPanel(*graphics, 5, 0.0f, 0.0f, 77, false), 77);
    EXPECT_EQ(DrawInfoPanel(*graphics, 0, 0.0f, 0.0f, 77, false), 77);
    Show();
    EXPECT_EQ(drawn().n, 0);

    const std::vector<std::pair<int, int>> heights = {{1, 26}, {2, 44}, {3, 62}, {4, 82}, {0, 82}, {9, 82}};
    for (const auto& [rows, height] : heights)
        EXPECT_EQ(GetInfoPanelHeight(rows), height) << rows;
}

// The panel takes its pictures from the image source at each draw: pictures replaced there
// (and the old ones gone) are the ones drawn next, never the ones an earlier draw saw.
TEST_F(HudDrawingTest, InfoPanelsDrawThePicturesTheImageSourceHasNow) {
    PanelPictures(1, 10, 20, 10, 26);
    EXPECT_EQ(DrawInfoPanel(*graphics, 1, 5.0f, 5.0f, 20, false), 40);
    Show();
    EXPECT_EQ(Runs(10, 0, 199), ".5 R10 G20 B10 .155");

    app.images.clear();
    images.clear();
    PanelPictures(1, 4, 30, 6, 26);
    clear();
    EXPECT_EQ(DrawInfoPanel(*graphics, 1, 5.0f, 5.0f, 20, false), 40);
    Show();
    EXPECT_EQ(Runs(10, 0, 199), ".5 R4 G30 B6 .155");
}

TEST_F(HudDrawingTest, StripsStretchTheirMiddleAndTheEvenOneDropsAnOddPixel) {
    const CImageEntry left = Picture("left", 10, 8, kRed);
    const CImageEntry middle = Picture("middle", 4, 8, kGreen);
    const CImageEntry right = Picture("right", 10, 8, kBlue);
    struct Case {
        bool even;
        int width;
        const char* runs;
    };
    // Drawn from x = 20 (20.9 truncated).
    const Case cases[] = {
        {false, 62, "R10 G42 B10 .118"}, {true, 61, "R10 G40 B10 .120"},
        {false, 0, "R10 B10 .160"},      {true, 21, "R10 B10 .160"}, // a middle of 1 becomes 0
        {true, 15, "R10 B10 .160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.even) + " " + std::to_string(c.width));
        clear();
        if (c.even)
            DrawStrip3Even(*graphics, 20.9f, 30.0f, c.width, left, middle, right);
        else
            DrawStrip3(*graphics, 20.9f, 30.0f, c.width, left, middle, right);
        Show();
        EXPECT_EQ(pixel(19, 33), graphicstest::kBlack);
        EXPECT_EQ(Runs(33, 20, 199), c.runs);
    }
}

TEST_F(HudDrawingTest, TheProgressBarShowsAnEvenShareOfItsFill) {
    // (The framework places a picture of odd size half a pixel off, so the back is even.)
    const CImageEntry back = Picture("back", 120, 10, kWhite);
    const CImageEntry fill = Picture("fill", 101, 4, kGreen);
    struct Case {
        float fraction;
        const char* runs;
    };
    // The back is centred on (100, 50): it starts at (40, 45).
    const Case cases[] = {{0.5f, "G50 W70"}, {1.2f, "G100 W20"}, {0.0f, "W120"}, {-3.0f, "W120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        clear();
        DrawProgressBar(*graphics, 100.0f, 50.0f, back, fill, c.fraction);
        Show();
        EXPECT_EQ(Runs(46, 40, 159), c.runs);
        EXPECT_EQ(pixel(39, 46), graphicstest::kBlack);
    }
}

TEST_F(HudDrawingTest, ProgressFramesAreCutOnceAsGrowingSlicesAndNothingDrawsBeforeThem) {
    // Before the frames exist a progress indicator draws nothing, not even its back.
    const CImageEntry back = Picture("back", 30, 30, kBlue);
    DrawProgressFrame(*graphics, 100.0f, 75.0f, 0.5f, &back);
    Show();
    EXPECT_EQ(drawn().n, 0);

    Picture("images/hud/progress_full_2", 20, 20, kWhite);
    LoadProgressFrames();
    ASSERT_EQ(gProgressFrames.size(), 31u);
    // Loading again changes nothing.
    Ruba::RubaImage* first = gProgressFrames.front().get();
    LoadProgressFrames();
    EXPECT_EQ(gProgressFrames.size(), 31u);
    EXPECT_EQ(gProgressFrames.front().get(), first);

    auto alpha = [](Ruba::RubaImage* image, int x, int y) {
        return static_cast<int>(image->GetBits()[static_cast<size_t>(y * image->GetWidth() + x)] >> 24);
    };
    // Frame 15 keeps the half from straight up clockwise to straight down: the right half.
    Ruba::RubaImage* half = gProgressFrames[15].get();
    EXPECT_EQ(alpha(half, 15, 10), 255);
    EXPECT_EQ(alpha(half, 4, 10), 0);
    // Frame 7 (84 degrees) keeps the upper right quarter only; frame 30 everything.
    Ruba::RubaImage* quarter = gProgressFrames[7].get();
    EXPECT_EQ(alpha(quarter, 15, 4), 255);
    EXPECT_EQ(alpha(quarter, 15, 15), 0);
    EXPECT_EQ(alpha(quarter, 4, 4), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(alpha(gProgressFrames[30].get(), x, y), 255);

    // The fraction picks the frame: each frame gets its own colour to tell them apart.
    for (size_t k = 0; k < gProgressFrames.size(); ++k)
        FillImageColor(gProgressFrames[k].get(), 255, static_cast<int>(k), 0, 0);
    struct Case {
        float fraction;
        int frame;
    };
    const Case cases[] = {{0.0f, 0}, {0.49f, 15}, {0.5f, 15}, {1.0f, 30}, {-1.0f, 0}, {7.0f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        clear();
        DrawProgressFrame(*graphics, 100.0f, 75.0f, c.fraction);
        Show();
        EXPECT_EQ(pixel(100, 75), 0xFF000000u | static_cast<uint32_t>(c.frame) << 16);
    }
}

// The indicator looks the same whichever way its picture got its pixels: filled in place, set
// as an array (decoded or generated pictures, the stand-in for a missing one), set and drawn
// before the cut, or one cell of such a sheet. Half way it shows the right half.
TEST_F(HudDrawingTest, GoldenFrameOfTheHalfIndicatorWhateverMadeItsPicture) {
    constexpr uint32_t kEngineWhite = 0xFFFFFFFFu, kEngineRed = 0xFF0000FFu; // red in the low byte
    const std::vector<uint32_t> white(64, kEngineWhite);
    std::vector<uint32_t> sheet(128, kEngineRed); // 16 x 8: red on the left, white on the right
    for (int y = 0; y < 8; ++y)
        std::fill_n(sheet.begin() + y * 16 + 8, 8, kEngineWhite);
    struct Case {
        const char* name;
        bool filledInPlace;
        const std::vector<uint32_t>* pixels;
        int sheetWidth;
        IntRect cell;
        bool drawnBeforeTheCut;
    };
    const Case cases[] = {
        {"filled in place", true, nullptr, 8, IntRect(0, 0, 8, 8), false},
        {"pixels set", false, &white, 8, IntRect(0, 0, 8, 8), false},
        {"pixels set, drawn before the cut", false, &white, 8, IntRect(0, 0, 8, 8), true},
        {"a cell of a sheet whose pixels were set", false, &sheet, 16, IntRect(8, 0, 8, 8), false},
        {"a cell of such a sheet drawn before the cut", false, &sheet, 16, IntRect(8, 0, 8, 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gProgressFrames.clear();
        CImageEntry& entry = Picture("images/hud/progress_full_2", c.sheetWidth, 8, kWhite);
        if (!c.filledInPlace) {
            images.push_back(std::make_unique<Ruba::RubaImage>());
            images.back()->SetBits(c.pixels->data(), c.sheetWidth, 8);
            entry.image = images.back().get();
        }
        entry.frameRect = c.cell;
        if (c.drawnBeforeTheCut) {
            clear();
            DrawEntryAt(*graphics, entry, 0, 0);
            Show();
        }
        LoadProgressFrames();
        ASSERT_EQ(gProgressFrames.size(), 31u);
        clear();
        DrawProgressFrame(*graphics, 100.0f, 75.0f, 0.5f);
        Show();
        std::string rows;
        for (int y = 71; y < 79; ++y) // centred on (100, 75)
            rows += Runs(y, 96, 103) + "\n";
        EXPECT_EQ(rows, "" // the centre column counts as straight up, so it stays
                        ".4 W4\n.4 W4\n.4 W4\n.4 W4\n.4 W4\n.4 W4\n.4 W4\n.4 W4\n");
        EXPECT_EQ(drawn().n, 32);
    }
}

TEST_F(HudDrawingTest, SectorAnglesRunClockwiseFromTheLeft) {
    struct Case {
        float px, py;
        float from, to, offset;
        bool inside;
    };
    const Case cases[] = {
        {0, 10, 0, 1, 0, true},        // left is 0
        {10, 0, 89, 91, 0, true},      // up is 90
        {20, 10, 179, 181, 0, true},   // right is 180
        {10, 20, 269, 271, 0, true},   // down is 270
        {10, 10, 89, 91, 0, true},     // the centre counts as 90
        {10, 0, 0, 1, -90, true},      // with the frames' offset, up is 0
        {0, 10, 269, 271, -90, true},  // and left 270
        {0, 10, 359, 360, 90, false},  // left plus 90 is 90
        {10, 0, 450, 460, 360, false}, // 450 is brought back to 90
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInSector(c.px, c.py, 10, 10, c.from, c.to, c.offset), c.inside)
            << c.px << " " << c.py << " offset " << c.offset;
}

} // namespace
} // namespace uitest
