// The pixel operations on small images with every expected pixel written out. Pixels are in
// the engine-image layout (rgba() puts red in the low byte); the colour operations read them as
// 0xAARRGGBB, so their tables are written with argb() (red in bits 16-23).
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

#include "framework/image/ImageOperations.h"

#include <cmath>
#include <limits>

#include "engine/graphic/ZGraphic.h"
#include "framework/image/RubaImage.h"
#include "support/TraceCapture.h"

namespace imageoperationstest {
namespace {

using imagetest::encode;
using imagetest::ImageTest;
using imagetest::rgba;
using Ruba::RubaImage;

// Each component is masked to a byte so a large value can't spill into its neighbour. argb(200,
// 100, 50) is 0xFFC86432, while rgba() of the same numbers is 0xFF3264C8, so a table built with
// the wrong helper has red and blue exchanged.
constexpr uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned alpha = 255) {
    return (alpha & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

// Six opaque pixels that differ in their low byte alone, so the tables below can spell a picture
// out in letters and a misplaced pixel shows as a wrong letter.
constexpr uint32_t a = rgba(1, 0, 0), b = rgba(2, 0, 0), c = rgba(3, 0, 0), d = rgba(4, 0, 0),
                   e = rgba(5, 0, 0), f = rgba(6, 0, 0);

class ImageOperationsTest : public ImageTest {
protected:
    // SetBits gets a bare pointer, so pixels must hold width * height entries. It copies them,
    // which is why the tests can pass a temporary list.
    std::unique_ptr<RubaImage> make(int width, int height, const std::vector<uint32_t>& pixels) {
        auto image = std::make_unique<RubaImage>();
        image->SetBits(pixels.data(), width, height);
        return image;
    }
    // GetBits comes before the size is read because it may bring in a file's pixels together with
    // the file's size. An image without pixels gives an empty vector instead of a null read.
    static std::vector<uint32_t> bits(RubaImage& image) {
        const uint32_t* p = image.GetBits();
        if (!p)
            return {};
        return std::vector<uint32_t>(p, p + image.GetWidth() * image.GetHeight());
    }
};

// With all factors at 255 or less a channel becomes value * factor / 256, cut down: 200 * 128 /
// 256 = 100 and 50 * 255 / 256 = 49. One factor above 255 moves all four channels to / 255: 200 *
// 300 / 255 = 235, an untouched 200 * 255 / 255 stays 200, and 128 * 510 / 255 = 256 is clamped to
// 255.
TEST_F(ImageOperationsTest, MultiplyByAColour) {
    struct Case {
        Color color;
        uint32_t pixel;
        uint32_t expected;
    } cases[] = {
        // Components up to 255 divide by 256: 255 darkens by one step.
        {Color(255, 255, 255, 255), 0xFFFFFFFFu, 0xFEFEFEFEu},
        {Color(128, 0, 255, 255), argb(200, 100, 50, 255), argb(100, 0, 49, 254)},
        // A component above 255 switches every channel to the exact division, clamped.
        {Color(510, 255, 255, 255), argb(0x80, 0x80, 0x80, 0x80), argb(0xFF, 0x80, 0x80, 0x80)},
        {Color(255, 300, 0, 255), argb(200, 200, 200, 200), argb(200, 235, 0, 200)},
        // Negative components give 0, not a wrapped byte.
        {Color(-100, 255, 255, 255), argb(200, 0, 0, 255), argb(0, 0, 0, 254)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.color.red << "," << k.color.green << "," << k.color.blue << "," << k.color.alpha);
        auto image = make(1, 1, {k.pixel});
        MultiplyImageColor(image.get(), k.color);
        EXPECT_EQ(bits(*image), std::vector<uint32_t>{k.expected});
        EXPECT_TRUE(image->HasPixelsChanged());
    }
}

// Gives MirrorImage the signature the table's function pointer needs. The fixed true means the
// result column says something about the rotate rows alone.
bool mirror(RubaImage* image) {
    MirrorImage(image);
    return true;
}
bool flip(RubaImage* image) {
    FlipImage(image);
    return true;
}
// The angle is a template argument so that each angle is a plain function, which fits the same
// pointer type as mirror and flip.
template <int Degrees> bool rotate(RubaImage* image) {
    return RotateImage(image, Degrees);
}

// The 90 degree turn runs counter-clockwise: the right column becomes the top row, so new (x, y)
// is old (width - 1 - y, x). In the 3x2 picture new (1, 0) is old (2, 1), which is f. For 270
// degrees new (x, y) is old (y, height - 1 - x). Angles such as 45 and -90 are refused and must
// leave size and pixels as they were.
TEST_F(ImageOperationsTest, MirrorFlipAndRotateMovePixels) {
    using Operation = bool (*)(RubaImage*);
    struct Case {
        const char* name;
        Operation apply;
        int width, height;
        std::vector<uint32_t> pixels;
        bool result;
        int newWidth, newHeight;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"mirror row", mirror, 3, 1, {a, b, c}, true, 3, 1, {c, b, a}},
        {"mirror 3x2", mirror, 3, 2, {a, b, c, d, e, f}, true, 3, 2, {c, b, a, f, e, d}},
        {"flip column", flip, 1, 3, {a, b, c}, true, 1, 3, {c, b, a}},
        {"flip 3x2", flip, 3, 2, {a, b, c, d, e, f}, true, 3, 2, {d, e, f, a, b, c}},
        {"rotate 90, 2x1", rotate<90>, 2, 1, {a, b}, true, 1, 2, {b, a}},
        {"rotate 270, 2x1", rotate<270>, 2, 1, {a, b}, true, 1, 2, {a, b}},
        // a b c        c f             d a
        // d e f   90:  b e     270:    e b
        //              a d             f c
        {"rotate 90, 3x2", rotate<90>, 3, 2, {a, b, c, d, e, f}, true, 2, 3, {c, f, b, e, a, d}},
        {"rotate 270, 3x2", rotate<270>, 3, 2, {a, b, c, d, e, f}, true, 2, 3, {d, a, e, b, f, c}},
        {"rotate 180, 3x2", rotate<180>, 3, 2, {a, b, c, d, e, f}, true, 3, 2, {f, e, d, c, b, a}},
        {"rotate 45", rotate<45>, 2, 1, {a, b}, false, 2, 1, {a, b}},
        {"rotate -90", rotate<-90>, 2, 1, {a, b}, false, 2, 1, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto image = make(k.width, k.height, k.pixels);
        EXPECT_EQ(k.apply(image.get()), k.result);
        // The size needs its own check: turning the 2x1 row by 270 degrees leaves the pixel order
        // a, b, and the exchanged width and height are the one visible effect.
        EXPECT_EQ(image->GetWidth(), k.newWidth);
        EXPECT_EQ(image->GetHeight(), k.newHeight);
        EXPECT_EQ(bits(*image), k.expected);
    }
}

TEST_F(ImageOperationsTest, RotateAndScaleReportWhatTheyRefuse) {
    testsupport::TraceCapture trace;
    auto image = make(2, 1, {a, b});
    EXPECT_FALSE(RotateImage(image.get(), 45));
    // The text is matched literally, including the two spaces after "call".
    EXPECT_TRUE(trace.contains("Attempt to call  with invalid rotation: 45"));
    EXPECT_FALSE(RotateImage(nullptr, 90));
    EXPECT_TRUE(trace.contains(" NULL Pointer Passed "));
    EXPECT_FALSE(ScaleImage(nullptr, 1, 1));
    EXPECT_TRUE(trace.contains("Attempting to pass NULL Pointer"));
    EXPECT_FALSE(ScaleImage(image.get(), 0, 1));
    // The scales are expected with six decimals, and the match stops after "Bits ", so whatever
    // the message prints behind it does not matter.
    EXPECT_TRUE(trace.contains("ScaleX: 0.000000 ScaleY: 1.000000 ImageWidth: 2 ImageHeight: 1 Bits "));
}

// The new size is the product cut down to whole pixels: 3 x 0.5 = 1.5 gives 1, and 3 x 0.1 gives
// 0, which is refused. The pictures have one colour, so blending neighbours can't change a pixel
// and the table doesn't depend on the resampling method.
TEST_F(ImageOperationsTest, ScaleResamplesToTheTruncatedSize) {
    const uint32_t p = rgba(10, 20, 30, 40);
    // NaN compares false with everything, so a plain "size < 1" test would let it through. Sizes
    // beyond the int range, such as 3e9, must also be refused before the conversion to int, which
    // is undefined for them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int width, height;
        float sx, sy;
        bool result;
        int newWidth, newHeight;
    } cases[] = {
        {3, 3, 0.5f, 0.5f, true, 1, 1},
        {2, 2, 2, 1.5f, true, 4, 3},
        {3, 3, 1, 1, true, 3, 3},
        {3, 3, 0, 1, false, 3, 3},
        {3, 3, 1, 0, false, 3, 3},    // a zero scale
        {3, 3, 0.1f, 1, false, 3, 3}, // under one pixel wide
        {3, 3, -2, 1, false, 3, 3},
        {3, 3, nan, 1, false, 3, 3},
        {3, 3, 1e30f, 1, false, 3, 3},
        // The size is the float product: 3 x (5/3 as a float) is 5, not 4.99999...
        {3, 3, 5.0f / 3, 7.0f / 3, true, 5, 7},
        {5, 5, 1.4f, 1.4f, true, 7, 7},
        {1, 1, 3e9f, 1, false, 1, 1}, // beyond the int range
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height << " by " << k.sx << "," << k.sy);
        auto image =
            make(k.width, k.height, std::vector<uint32_t>(static_cast<size_t>(k.width * k.height), p));
        EXPECT_EQ(ScaleImage(image.get(), k.sx, k.sy), k.result);
        EXPECT_EQ(image->GetWidth(), k.newWidth);
        EXPECT_EQ(image->GetHeight(), k.newHeight);
        // In the refused rows the new size repeats the old one, so this line also proves that a
        // refusal leaves the pixels alone.
        EXPECT_EQ(bits(*image), std::vector<uint32_t>(static_cast<size_t>(k.newWidth * k.newHeight), p));
    }
}

// A full circle is 256 steps, so 85 is about a third and -171 lands on the same place as 85. The
// trip through hue and back costs up to one step even at shift 0, hence 254 for 255. 171 lies just
// past two thirds (170.67), which leaves a little red in the blue.
TEST_F(ImageOperationsTest, HueShiftTurnsTheColourCircle) {
    struct Case {
        uint32_t pixel;
        int shift;
        uint32_t expected;
    } cases[] = {
        {argb(100, 100, 100, 7), 50, argb(100, 100, 100, 7)}, // grey stays grey, alpha kept
        {argb(0, 0, 0, 255), 128, argb(0, 0, 0, 255)},
        {argb(255, 0, 0, 9), 0, argb(254, 0, 0, 9)},
        {argb(255, 0, 0, 255), 85, argb(0, 254, 0, 255)},  // red to green
        {argb(255, 0, 0, 255), 171, argb(5, 0, 254, 255)}, // red to blue
        {argb(0, 255, 0, 255), 0, argb(0, 254, 0, 255)},
        {argb(255, 0, 0, 255), -171, argb(0, 254, 0, 255)}, // a negative shift wraps
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.pixel << std::dec << " by " << k.shift);
        auto image = make(1, 1, {k.pixel});
        ShiftImageHue(image.get(), k.shift);
        EXPECT_EQ(bits(*image), std::vector<uint32_t>{k.expected});
    }
    // A whole turn is no turn.
    std::vector<uint32_t> mixed;
    // rgba() doesn't mask its arguments, so the blue value is cut to a byte here; 63 * 37 = 2331
    // would otherwise run into the alpha bits.
    for (unsigned i = 0; i < 64; ++i)
        mixed.push_back(rgba(i * 4, 255 - i * 3, (i * 37) & 0xFF, i));
    auto once = make(8, 8, mixed);
    auto turned = make(8, 8, mixed);
    ShiftImageHue(once.get(), 0);
    ShiftImageHue(turned.get(), 256);
    EXPECT_EQ(bits(*once), bits(*turned));
    // Both images have been through one shift by now and get one more each, so they carry the same
    // rounding loss and can be compared exactly.
    ShiftImageHue(turned.get(), 512 + 3);
    ShiftImageHue(once.get(), 3);
    EXPECT_EQ(bits(*once), bits(*turned));
}

TEST_F(ImageOperationsTest, ImagesWithoutPixelsAreLeftAlone) {
    RubaImage empty;
    MultiplyImageColor(&empty, Color(1, 2, 3, 4));
    MirrorImage(&empty);
    FlipImage(&empty);
    ShiftImageHue(&empty, 10);
    EXPECT_FALSE(RotateImage(&empty, 90));
    EXPECT_FALSE(ScaleImage(&empty, 2, 2));
    // The operations may ask for pixels, but they must not leave an array behind in an image that
    // had none.
    EXPECT_FALSE(empty.HoldsBits());
    EXPECT_EQ(empty.GetWidth(), 0);
    MultiplyImageColor(nullptr, Color(1, 2, 3, 4));
    MirrorImage(nullptr);
    FlipImage(nullptr);
    ShiftImageHue(nullptr, 10);
}

TEST_F(ImageOperationsTest, LoadedPictureIsChangedAndShownChanged) {
    write("strip.png", encode(ZImage::kPng, 3, 1, {rgba(200, 0, 0), rgba(0, 200, 0), rgba(0, 0, 200)}));
    std::unique_ptr<RubaImage> image(LoadImageFile(path("strip"), false));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->HoldsBits());
    // On a single row a mirror and a half turn cancel out, so the colours end in their original
    // order. The alpha factor 300 selects the exact division: 200 * 128 / 255 = 100, and alpha 255
    // * 300 / 255 = 300 is clamped to 255.
    MirrorImage(image.get());
    ASSERT_TRUE(RotateImage(image.get(), 180));
    MultiplyImageColor(image.get(), Color(128, 128, 128, 300));
    EXPECT_EQ(bits(*image), (std::vector<uint32_t>{rgba(100, 0, 0), rgba(0, 100, 0), rgba(0, 0, 100)}));

    host.clear(0xFF000000u);
    // The changed pixels are uploaded here. The back buffer has red in bits 16-23, so rgba(100, 0,
    // 0), stored as 0xFF000064, must read back as 0x640000.
    ZGraphic* surface = image->GetTexture();
    ASSERT_NE(surface, nullptr);
    surface->blitRect(0, 0, 3, 1, 0, 0, false, false);
    // Shown on the screen in its true colours: red stays red.
    EXPECT_EQ(host.pixel(0, 0) & 0x00FFFFFFu, 0x640000u);
    EXPECT_EQ(host.pixel(1, 0) & 0x00FFFFFFu, 0x006400u);
    EXPECT_EQ(host.pixel(2, 0) & 0x00FFFFFFu, 0x000064u);
}

} // namespace
} // namespace imageoperationstest
