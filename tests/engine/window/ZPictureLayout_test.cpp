/*
 * Checks how the picture is fitted to the desktop under the Direct3D 9 and Direct3D 8 rules. Each
 * table row goes through one of the two correction functions while a trace sink collects the lines
 * written. The resulting sizes, offsets, scales and flags are then compared, along with one trace
 * line where the row names it. A separate test covers empty sizes.
 */
#include "engine/window/ZPictureLayout.h"

#include "platform/system/TraceSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    // Chooses the function under test: correctD3D8 when true, correctD3D9 when false.
    bool d3d8;
    int gameW, gameH, desktopW, desktopH;
    bool fullScreen, correction;
    // expected
    int backW, backH, actualW, actualH, offX, offY;
    float scaleX, scaleY;
    bool corrected, widescreen;
    const char* trace; // a line that must have been traced, or null
};

TEST(ZPictureLayout, CorrectionTable) {
    // Direct3D 9 scales each axis on its own: 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    // Direct3D 8 keeps 4:3 and centres it: a height of 1080 gives a width of 1440 and side bars of
    // (1920 - 1440) / 2 = 240, while 1280x1024 gives 1280x960 and bars of 32 above and below. The
    // edge rows matter most: exactly 4:3 is corrected with scale 1.25, but 1330 / 1000 = 1.33 lies
    // just under it and is left alone, as is a ratio of 2.
    const LayoutCase cases[] = {
        {"d3d9 stretched to a wide desktop", false, 1024, 768, 1920, 1080, true, true, 1920, 1080, 1920, 1080,
         0, 0, 1.875f, 1.40625f, true, false, nullptr},
        {"d3d9 correction off runs at the game size", false, 1024, 768, 1920, 1080, true, false, 1024, 768,
         1024, 768, 0, 0, 1.0f, 1.0f, false, false, "D3D9: actual game window: 1024 x 768"},
        {"d3d9 windowed is never corrected", false, 1024, 768, 1920, 1080, false, true, 1024, 768, 1024, 768,
         0, 0, 1.0f, 1.0f, false, false, nullptr},
        {"d3d8 pillar-box on 16:9", true, 1024, 768, 1920, 1080, true, true, 1920, 1080, 1440, 1080, 240, 0,
         1.40625f, 1.40625f, true, true, "D3D8: desktop dimensions are 1920x1080: widescreen"},
        {"d3d8 letter-box on 5:4", true, 1024, 768, 1280, 1024, true, true, 1280, 1024, 1280, 960, 0, 32,
         1.25f, 1.25f, true, false, "D3D8: desktop dimensions are 1280x1024: narrow"},
        {"d3d8 same aspect takes the widescreen branch", true, 1024, 768, 1280, 960, true, true, 1280, 960,
         1280, 960, 0, 0, 1.25f, 1.25f, true, true,
         "D3D8: enabling 4:3 aspect correction, actual game window resized to 1280x960"},
        {"d3d8 just below 4:3 is left alone", true, 1024, 768, 1330, 1000, true, true, 1024, 768, 1024, 768,
         0, 0, 1.0f, 1.0f, false, false, "D3D8: desktop dimensions are 1330x1000: 4:3 screen"},
        {"d3d8 aspect 2 is left alone", true, 1024, 768, 2048, 1024, true, true, 1024, 768, 1024, 768, 0, 0,
         1.0f, 1.0f, false, false, "D3D8: desktop dimensions are 2048x1024: 4:3 screen"},
        {"d3d8 portrait desktop is left alone", true, 1024, 768, 768, 1024, true, true, 1024, 768, 1024, 768,
         0, 0, 1.0f, 1.0f, false, false, nullptr},
        {"d3d8 correction off", true, 1024, 768, 1920, 1080, true, false, 1024, 768, 1024, 768, 0, 0, 1.0f,
         1.0f, false, false, "D3D8: actual game window: 1024 x 768"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        // The sink holds a reference to this iteration's vector, so it must be removed before the
        // vector goes out of scope; that happens right after the call.
        Platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
        const ZPictureLayout l = c.d3d8 ? ZPictureLayout::correctD3D8(c.gameW, c.gameH, c.desktopW,
                                                                      c.desktopH, c.fullScreen, c.correction)
                                        : ZPictureLayout::correctD3D9(c.gameW, c.gameH, c.desktopW,
                                                                      c.desktopH, c.fullScreen, c.correction);
        Platform::setTraceSink(nullptr);
        // The game size must come through unchanged even when the back buffer takes the desktop's
        // size.
        EXPECT_EQ(l.gameWidth, c.gameW);
        EXPECT_EQ(l.gameHeight, c.gameH);
        EXPECT_EQ(l.backBufferWidth, c.backW);
        EXPECT_EQ(l.backBufferHeight, c.backH);
        EXPECT_EQ(l.actualWidth, c.actualW);
        EXPECT_EQ(l.actualHeight, c.actualH);
        EXPECT_EQ(l.offsetX, c.offX);
        EXPECT_EQ(l.offsetY, c.offY);
        EXPECT_FLOAT_EQ(l.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(l.scaleY, c.scaleY);
        EXPECT_EQ(l.pictureCorrected, c.corrected);
        EXPECT_EQ(l.widescreenCorrected, c.widescreen);
        if (c.trace != nullptr) {
            bool found = false;
            // The whole line must match, wherever it stands among the traced lines, so other
            // traces may come before or after it.
            for (const std::string& line : lines)
                found = found || line == c.trace;
            EXPECT_TRUE(found) << "missing trace: " << c.trace;
        }
    }
}

TEST(ZPictureLayout, EmptyGameSizeIsNotDividedBy) {
    // Full screen and correction are both on, so the zero game size alone must prevent the
    // correction; the scale then stays at 1 instead of becoming infinite.
    const ZPictureLayout nine = ZPictureLayout::correctD3D9(0, 0, 1920, 1080, true, true);
    EXPECT_FALSE(nine.pictureCorrected);
    EXPECT_FLOAT_EQ(nine.scaleX, 1.0f);
    // Here the desktop is empty as well, which would make its aspect ratio 0 / 0.
    const ZPictureLayout eight = ZPictureLayout::correctD3D8(0, 0, 0, 0, true, true);
    EXPECT_FALSE(eight.pictureCorrected);
}

} // namespace
