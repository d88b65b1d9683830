// Image drawing on the software device: every family of image draws once, read back as
// golden pictures, with the translation, the clip, the transform stack, colourising and the
// additive mode. Texture filtering is off wherever the picture is compared exactly.
#include <gtest/gtest.h>

#include "GraphicsWindowTest.h"

#include <map>

#include "framework/image/RubaMovie.h"
#include "framework/math/Transform.h"

namespace graphicstest {
namespace {

using Ruba::Graphics;
using Ruba::RubaImage;

// Palette of the test pictures, 0xAARRGGBB, one letter each.
const std::map<char, uint32_t> kPalette = {
    {'R', 0xFFFF0000u}, {'G', 0xFF00FF00u}, {'B', 0xFF0000FFu}, {'W', 0xFFFFFFFFu},
    {'Y', 0xFFFFFF00u}, {'C', 0xFF00FFFFu}, {'M', 0xFFFF00FFu}, {'K', 0xFF808080u},
};

uint32_t engineLayout(uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

// An image from rows of palette letters; '.' is transparent.
std::unique_ptr<RubaImage> pictureOf(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == '.' ? 0u : engineLayout(kPalette.at(c)));
    auto image = std::make_unique<RubaImage>();
    image->SetBits(pixels.data(), w, h);
    return image;
}

// A 4x2 picture with every pixel different.
std::unique_ptr<RubaImage> sample() {
    return pictureOf({"RGBW", "YCMK"});
}

class GraphicsImagesTest : public GraphicsWindowTest {
protected:
    // The back buffer as palette letters: '.' for black, '?' for any other colour.
    std::string letters(int x, int y, int w, int h) {
        std::string out;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                const uint32_t p = pixel(col, row);
                char letter = p == kBlack ? '.' : '?';
                for (const auto& [c, argb] : kPalette)
                    if (argb == p)
                        letter = c;
                out += letter;
            }
            out += '\n';
        }
        return out;
    }
    // A context with filtering off, so that pictures come out texel for texel.
    struct Exact : Graphics {
        Exact() { SetLinearFilter(false); }
    };
};

TEST_F(GraphicsImagesTest, PositionDrawsPutThePartsTopLeftAtThePosition) {
    auto image = sample();
    Exact g;
    g.Translate(5, 5);
    g.DrawImageAt(image.get(), 10, 20);                          // (15, 25)
    g.DrawImagePartAt(image.get(), 30, 20, IntRect(1, 0, 2, 2)); // G B / C M at (35, 25)
    g.DrawImageAtF(image.get(), 50.0f, 20.0f);
    // Clamped to B W / M K; placed by the part as asked for, whose centre lies at (4, 4).
    g.DrawImagePartAtF(image.get(), 70.0f, 20.0f, IntRect(2, 0, 8, 8));
    g.DrawImagePartAt(image.get(), 90, 20, IntRect(4, 0, 3, 2)); // starts at the edge: nothing
    EXPECT_EQ(letters(14, 24, 6, 4), "......\n.RGBW.\n.YCMK.\n......\n");
    EXPECT_EQ(letters(34, 24, 4, 4), "....\n.GB.\n.CM.\n....\n");
    EXPECT_EQ(letters(55, 25, 4, 2), "RGBW\nYCMK\n");
    EXPECT_EQ(letters(77, 27, 4, 4), "....\n.BW.\n.MK.\n....\n");
    EXPECT_EQ(letters(94, 24, 6, 4), "......\n......\n......\n......\n");
}

TEST_F(GraphicsImagesTest, WholePixelPositionsNeedNoFilteringOff) {
    // The default context filters linearly; at whole pixels and the image's own size every
    // texel still lands on its pixel.
    auto image = sample();
    Graphics g;
    g.DrawImageAt(image.get(), 10, 10);
    EXPECT_EQ(letters(10, 10, 4, 2), "RGBW\nYCMK\n");
}

TEST_F(GraphicsImagesTest, RectangleDrawsStretchAndMirror) {
    auto image = sample();
    Exact g;
    g.DrawImageStretched(image.get(), 10, 10, 8, 4);
    g.DrawImageRect(image.get(), IntRect(30, 10, 4, 2), IntRect(0, 0, 4, 2)); // own size: no scale
    g.DrawImageRectF(image.get(), DoubleRect(40, 10, 4, 4), DoubleRect(2, 0, 2, 2));
    g.DrawImageMirror(image.get(), 10, 20, true);
    g.DrawImageMirror(image.get(), 20, 20, false);
    g.DrawImageMirrorPart(image.get(), 30, 20, IntRect(0, 0, 2, 2), true);
    g.DrawImageMirrorRect(image.get(), IntRect(40, 20, 8, 2), IntRect(0, 0, 4, 2), true);
    EXPECT_EQ(letters(10, 10, 8, 4), "RRGGBBWW\nRRGGBBWW\nYYCCMMKK\nYYCCMMKK\n");
    EXPECT_EQ(letters(30, 10, 4, 2), "RGBW\nYCMK\n");
    EXPECT_EQ(letters(40, 10, 4, 4), "BBWW\nBBWW\nMMKK\nMMKK\n");
    EXPECT_EQ(letters(10, 20, 4, 2), "WBGR\nKMCY\n");
    EXPECT_EQ(letters(20, 20, 4, 2), "RGBW\nYCMK\n");
    EXPECT_EQ(letters(30, 20, 2, 2), "GR\nCY\n");
    EXPECT_EQ(letters(40, 20, 8, 2), "WWBBGGRR\nKKMMCCYY\n");
}

// Images one pixel wide or high (the middle piece of a panel, a divider line) stretch over
// the whole rectangle like any other image.
TEST_F(GraphicsImagesTest, OnePixelWideOrHighImagesStretch) {
    auto column = pictureOf({"R", "G", "B"});
    auto row = pictureOf({"RGB"});
    auto dot = pictureOf({"Y"});
    Exact g;
    g.DrawImageStretched(column.get(), 10, 10, 4, 6);
    g.DrawImageRect(row.get(), IntRect(20, 10, 6, 2), IntRect(0, 0, 3, 1));
    g.DrawImageRect(column.get(), IntRect(30, 10, 6, 2), IntRect(0, 1, 1, 2)); // G, B
    g.DrawImageStretched(dot.get(), 40, 10, 4, 2);
    EXPECT_EQ(letters(9, 9, 6, 8), "......\n.RRRR.\n.RRRR.\n.GGGG.\n.GGGG.\n.BBBB.\n.BBBB.\n......\n");
    EXPECT_EQ(letters(19, 9, 8, 4), "........\n.RRGGBB.\n.RRGGBB.\n........\n");
    EXPECT_EQ(letters(29, 9, 8, 4), "........\n.GGGGGG.\n.BBBBBB.\n........\n");
    EXPECT_EQ(letters(39, 9, 6, 4), "......\n.YYYY.\n.YYYY.\n......\n");
}

TEST_F(GraphicsImagesTest, RotatedDrawsTurnAboutThePartsCentre) {
    auto image = sample();
    Exact g;
    // A quarter turn counter-clockwise on the screen about (12, 21): the unrotated picture
    // would cover (10, 20)-(13, 21); the turned one covers (11, 19)-(12, 22) with its
    // top-left texel at the bottom left.
    g.DrawImageRotated(image.get(), 10, 20, 90.0f);
    EXPECT_EQ(letters(10, 18, 4, 6), "....\n.WK.\n.BM.\n.GC.\n.RY.\n....\n");
    redraw();
    // The centre arguments change nothing; a part turns about its own centre.
    g.DrawImageRotatedAround(image.get(), 30, 20, 90.0f, 0, 0);
    g.DrawImageRotatedAroundF(image.get(), 50.0f, 20.0f, 180.0f, 99.0f, 99.0f);
    const IntRect part(0, 0, 2, 2);
    g.DrawImageRotatedF(image.get(), 70.0f, 20.0f, 270.0f, &part);
    EXPECT_EQ(letters(30, 18, 4, 6), "....\n.WK.\n.BM.\n.GC.\n.RY.\n....\n");
    EXPECT_EQ(letters(50, 20, 4, 2), "KMCY\nWBGR\n");
    EXPECT_EQ(letters(70, 20, 2, 2), "YR\nCG\n");
}

TEST_F(GraphicsImagesTest, TransformAndMatrixDrawsCentreThePartOnThePosition) {
    auto image = sample();
    Exact g;
    Ruba::Matrix3x3 identity;
    g.DrawImageMatrix(image.get(), identity, 10.0f, 20.0f);                        // (8, 19)-(11, 20)
    g.DrawImageMatrixAt(image.get(), identity, IntRect(1, 1, 2, 1), 30.0f, 20.0f); // C M at (29, 19)
    Ruba::Transform twice;
    twice.Scale(2.0f, 2.0f);
    g.DrawImageTransformed(image.get(), twice, 50.0f, 20.0f); // (46, 18)-(53, 21)
    Ruba::Transform flip;
    flip.Scale(1.0f, -1.0f);
    g.DrawImageTransformedPart(image.get(), flip, IntRect(0, 0, 2, 2), 70.0f, 20.0f);
    g.DrawImageMatrixPart(image.get(), identity, DoubleRect(2, 0, 2, 1), DoubleRect(), 90.0f, 20.0f);
    EXPECT_EQ(letters(7, 18, 6, 4), "......\n.RGBW.\n.YCMK.\n......\n");
    EXPECT_EQ(letters(29, 19, 2, 1), "CM\n");
    EXPECT_EQ(letters(45, 17, 10, 6),
              "..........\n.RRGGBBWW.\n.RRGGBBWW.\n.YYCCMMKK.\n.YYCCMMKK.\n..........\n");
    EXPECT_EQ(letters(69, 19, 2, 2), "YC\nRG\n");
    EXPECT_EQ(letters(89, 19, 2, 2), "BW\n..\n");
}

TEST_F(GraphicsImagesTest, CelDrawsTakeTheirCelOfTheGrid) {
    // 4 columns and 2 rows of 2x2 cels.
    auto image = pictureOf({"RRGGBBWW", "RRGGBBWW", "YYCCMMKK", "YYCCMMKK"});
    image->SetColumnCount(4);
    image->SetRowCount(2);
    Exact g;
    g.DrawImageCel(image.get(), 10, 10, 2, 1);                    // M
    g.DrawImageCelRect(image.get(), IntRect(20, 10, 4, 4), 1, 0); // G stretched
    EXPECT_EQ(letters(9, 9, 4, 4), "....\n.MM.\n.MM.\n....\n");
    EXPECT_EQ(letters(20, 10, 4, 4), "GGGG\nGGGG\nGGGG\nGGGG\n");
    redraw();

    // An animation runs along the one row of a strip of four 2x2 cels.
    auto strip = pictureOf({"RRGGBBWW", "RRGGBBWW"});
    strip->SetColumnCount(4);
    ImageAnimation animation;
    animation.kind = 3;
    animation.frameDelay = 10.0f;
    animation.Build(4, 0, 0);
    strip->SetAnimation(animation);
    g.DrawImageAnimCel(strip.get(), 30, 10, 0);
    g.DrawImageAnimCel(strip.get(), 33, 10, 25);
    g.DrawImageAnimCel(strip.get(), 36, 10, 75);
    EXPECT_EQ(letters(30, 10, 8, 2), "RR.BB.WW\nRR.BB.WW\n");
}

TEST_F(GraphicsImagesTest, BoxKeepsItsCornersAndStretchesTheRest) {
    // A 6x6 box: 2x2 corners R G / B W, edges Y, centre C.
    auto image = pictureOf({"RRYYGG", "RRYYGG", "YYCCYY", "YYCCYY", "BBYYWW", "BBYYWW"});
    Exact g;
    g.DrawImageBoxFull(IntRect(10, 10, 10, 8), image.get());
    EXPECT_EQ(letters(10, 10, 10, 8), "RRYYYYYYGG\n"
                                      "RRYYYYYYGG\n"
                                      "YYCCCCCCYY\n"
                                      "YYCCCCCCYY\n"
                                      "YYCCCCCCYY\n"
                                      "YYCCCCCCYY\n"
                                      "BBYYYYYYWW\n"
                                      "BBYYYYYYWW\n");
    redraw();
    // From a source part, tinted when colourising, moved by the translation.
    auto white = pictureOf({"WWWWWW", "WWWWWW", "WWWWWW"});
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 0, 0));
    g.Translate(30, 0);
    g.DrawImageBox(IntRect(0, 0, 3, 3), IntRect(0, 10, 5, 4), white.get());
    EXPECT_EQ(letters(29, 9, 7, 6), ".......\n.RRRRR.\n.RRRRR.\n.RRRRR.\n.RRRRR.\n.......\n");
}

TEST_F(GraphicsImagesTest, ClipAndTransformStackActOnImages) {
    auto image = sample();
    Exact g;
    g.SetClipRect(11, 0, 2, 100);
    g.DrawImageAt(image.get(), 10, 10);
    // Every draw under the clip lands where it belongs, not only the first.
    g.DrawImageAt(image.get(), 10, 20);
    g.DrawImageStretched(image.get(), 10, 30, 4, 2);
    EXPECT_EQ(letters(10, 10, 4, 2), ".GB.\n.CM.\n");
    EXPECT_EQ(letters(10, 20, 4, 2), ".GB.\n.CM.\n");
    EXPECT_EQ(letters(10, 30, 4, 2), ".GB.\n.CM.\n");

    clear();
    Exact moved;
    Ruba::Transform shift;
    shift.Translate(20.0f, 5.0f);
    moved.PushTransform(shift);
    moved.SetClipRect(0, 0, 100, 100);
    moved.DrawImageAt(image.get(), 10, 10);
    moved.DrawImageAt(image.get(), 10, 10);
    moved.PopTransform();
    moved.DrawImageAt(image.get(), 50, 10);
    EXPECT_EQ(letters(30, 15, 4, 2), "RGBW\nYCMK\n");
    EXPECT_EQ(letters(50, 10, 4, 2), "RGBW\nYCMK\n");
    EXPECT_EQ(letters(10, 10, 4, 2), "....\n....\n");
}

TEST_F(GraphicsImagesTest, ContextsWithTheirOwnClipAndTransformTakeTurnsAndLandInPlace) {
    // Each draw sets the view transform and then the clip: two contexts drawing in turn,
    // one moved and both partly clipped, each keep their own place and their own clip.
    auto image = sample();
    Exact moved;
    Ruba::Transform shift;
    shift.Translate(20.0f, 5.0f);
    moved.PushTransform(shift);
    moved.SetClipRect(31, 0, 2, 100);
    Exact plain;
    plain.SetClipRect(61, 0, 2, 100);
    for (int round = 0; round < 2; ++round) {
        moved.DrawImageAt(image.get(), 10, 10 + 10 * round);
        plain.DrawImageAt(image.get(), 60, 10 + 10 * round);
    }
    for (int y : {15, 25})
        EXPECT_EQ(letters(30, y, 4, 2), ".GB.\n.CM.\n") << y;
    for (int y : {10, 20})
        EXPECT_EQ(letters(60, y, 4, 2), ".GB.\n.CM.\n") << y;
    EXPECT_EQ(letters(10, 10, 4, 2), "....\n....\n");
}

TEST_F(GraphicsImagesTest, ColourisingTintsAndAdditiveModeAdds) {
    auto white = pictureOf({"WW", "WW"});
    auto red = pictureOf({"RR", "RR"});
    auto green = pictureOf({"GG", "GG"});
    Exact g;
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 0));
    g.DrawImageAt(white.get(), 10, 10);
    g.SetColor(Color(255, 255, 255, 0));
    g.DrawImageAt(white.get(), 20, 10); // fully transparent
    g.SetColorizeImages(false);
    g.DrawImageAt(green.get(), 30, 10);
    g.SetDrawMode(1);
    g.DrawImageAt(red.get(), 30, 10);
    g.SetDrawMode(0);
    g.DrawImageAt(red.get(), 40, 10);
    g.DrawImageAt(green.get(), 40, 10);
    EXPECT_EQ(letters(10, 10, 2, 2), "YY\nYY\n");
    EXPECT_EQ(letters(20, 10, 2, 2), "..\n..\n");
    EXPECT_EQ(letters(30, 10, 2, 2), "YY\nYY\n");
    EXPECT_EQ(letters(40, 10, 2, 2), "GG\nGG\n");
}

TEST_F(GraphicsImagesTest, NothingIsDrawnForMissingPicturesOrEmptyParts) {
    auto image = sample();
    Ruba::RubaMovie movie;
    RubaImage empty;
    Exact g;
    g.DrawImageAt(nullptr, 10, 10);
    g.DrawImageAt(&movie, 10, 10);
    g.DrawImageAt(&empty, 10, 10);
    g.DrawImageBoxFull(IntRect(10, 10, 20, 20), &movie);
    g.DrawImageBox(IntRect(0, 0, 0, 2), IntRect(10, 10, 20, 20), image.get());
    g.DrawImageRect(image.get(), IntRect(10, 10, 8, 8), IntRect(0, 0, 0, 2));
    g.DrawImagePartAt(image.get(), 10, 10, IntRect(0, 0, -3, 2));
    g.DrawImageRotated(nullptr, 10, 10, 45.0f);
    EXPECT_EQ(drawn(), Drawn{});
}

} // namespace
} // namespace graphicstest
