// Image fonts made in the test from descriptors and a glyph picture, drawn on the software
// device and read back: stacked layers with offsets, colours and kerning, tags, point sizes
// and scales, the wave, draw orders, draw modes, the character map and the record pool.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/WarningBoxHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/system/FrameworkGlobals.h"
#include "platform/system/MessageBox.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace {

using Ruba::Graphics;
using Ruba::ImageFont;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kYellow = 0xFFFFFF00u;

// The glyph picture, 16x8, white shapes on transparency:
//   a: 2x4 at (0, 0)   b: 2x4 at (3, 0)   c: 3x4 at (6, 0)   A: 2x2 at (10, 0)
std::string glyphPng() {
    constexpr int w = 16, h = 8;
    auto pixels = std::make_unique<uint32_t[]>(w * h);
    auto fill = [&](int x, int y, int width, int height) {
        for (int row = y; row < y + height; ++row)
            for (int col = x; col < x + width; ++col)
                pixels[static_cast<size_t>(row * w + col)] = 0xFFFFFFFFu;
    };
    fill(0, 0, 2, 4);
    fill(3, 0, 2, 4);
    fill(6, 0, 3, 4);
    fill(10, 0, 2, 2);
    ZImage image;
    image.setPixels(w, h, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    image.encode(ZImage::kPng, bytes, size, 100);
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

// Main: white glyphs, kerning a-b of -1. Shadow: a copy one pixel down and right, red, drawn
// before Main, left out by the tag "flat".
const char* kTwoLayers = R"(
SetDefaultPointSize 10;
Define Colour (1, 2, 3);
CreateLayer Main;
LayerSetImage Main 'glyphs.png';
LayerSetImageMap Main ('a', 'b', 'c', 'A') ((0, 0, 2, 4), (3, 0, 2, 4), (6, 0, 3, 4), (10, 0, 2, 2));
LayerSetCharWidths Main ('a', 'b', 'c', 'A') (3, 3, 4, 3);
LayerSetAscent Main 4;
LayerSetKerningPairs Main ('ab') (-1);
CreateLayerFrom Shadow Main;
LayerSetOffset Shadow (1, 1);
LayerSetColorMult Shadow (1.0, 0, 0, 1);
LayerSetBaseOrder Shadow -1;
LayerExcludeTags Shadow ('flat');
)";

class ImageFontTest : public ::testing::Test {
protected:
    ImageFontTest() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        Platform::setMessageBoxAutoAnswer(true);
        Platform::clearRecordedMessageBoxes();
        folder.write("fonts/glyphs.png", glyphPng());
        host.clear(kBlack);
    }
    ~ImageFontTest() override {
        Graphics::EndRenderTargetImage();
        Platform::clearRecordedMessageBoxes();
        Platform::setMessageBoxAutoAnswer(false);
        gRendererType = savedRenderer_;
    }

    std::unique_ptr<ImageFont> Font(const std::string& descriptor, const std::string& name = "font.txt") {
        folder.write("fonts/" + name, descriptor);
        return std::make_unique<ImageFont>(&boxes, folder.file("fonts/" + name));
    }
    // The back buffer as letters: W white, R red, G green, Y yellow, '.' black, '?' other.
    std::string colours(int x, int y, int w, int h) {
        std::string out;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                const uint32_t p = host.pixel(col, row);
                out += p == kBlack    ? '.'
                       : p == kWhite  ? 'W'
                       : p == kRed    ? 'R'
                       : p == kGreen  ? 'G'
                       : p == kYellow ? 'Y'
                                      : '?';
            }
            out += '\n';
        }
        return out;
    }
    // The first row of a column that is not black, or -1.
    int top(int x) {
        for (int y = 0; y < host.mGameHeight; ++y)
            if (host.pixel(x, y) != kBlack)
                return y;
        return -1;
    }
    // A context in opaque white.
    struct White : Graphics {
        White() { SetColor(Color(255, 255, 255)); }
    };

    int savedRenderer_;
    ZD3D9TestHost host{64, 48};
    testsupport::TempFolder folder;
    Ruba::WarningBoxHost boxes;
};

TEST_F(ImageFontTest, LayersStackWithTheirOffsetsColoursAndKerning) {
    auto font = Font(kTwoLayers);
    ASSERT_TRUE(font->GetFontData()->IsLoaded());
    EXPECT_EQ(font->GetActiveLayers().size(), 2u);
    EXPECT_EQ(font->GetAscent(), 4);
    EXPECT_EQ(font->GetPointSize(), 10);
    White g;
    std::vector<IntRect> rects;
    int width = -1;
    font->DrawString(g, 10, 20, u"ab", g.GetColor(), g.GetClipRect(), &rects, &width, ImageFont::kNoWave);
    EXPECT_EQ(colours(9, 15, 7, 7), ".......\n"
                                    ".WWWW..\n"
                                    ".WWWWR.\n"
                                    ".WWWWR.\n"
                                    ".WWWWR.\n"
                                    "..RRRR.\n"
                                    ".......\n");
    // The pen's travel is the measured width: 3 - 1 + 3.
    EXPECT_EQ(width, 5);
    EXPECT_EQ(font->StringWidth(u"ab"), 5);
    EXPECT_EQ(font->CharWidthKern(u'b', u'a'), 2);
    EXPECT_EQ(font->CharWidth(u'b'), 3);
    // One rectangle per glyph and layer, in string order, each character's layers in order.
    EXPECT_EQ(rects, (std::vector<IntRect>{{10, 16, 2, 4}, {11, 17, 2, 4}, {12, 16, 2, 4}, {13, 17, 2, 4}}));
    EXPECT_EQ(font->GetDefineText("colour"), u"(1, 2, 3)");
    EXPECT_EQ(font->GetDefineText("none"), u"");
}

TEST_F(ImageFontTest, TagsChooseTheLayers) {
    auto font = Font(kTwoLayers);
    EXPECT_TRUE(font->AddTag("flat"));
    EXPECT_FALSE(font->AddTag("FLAT"));
    EXPECT_TRUE(font->HasTag("Flat"));
    EXPECT_FALSE(font->IsPrepared());
    White g;
    font->DrawStringAt(g, 10, 20, u"ab");
    EXPECT_TRUE(font->IsPrepared());
    EXPECT_EQ(font->GetActiveLayers().size(), 1u);
    EXPECT_EQ(colours(9, 15, 7, 7), ".......\n"
                                    ".WWWW..\n"
                                    ".WWWW..\n"
                                    ".WWWW..\n"
                                    ".WWWW..\n"
                                    ".......\n"
                                    ".......\n");
    EXPECT_TRUE(font->RemoveTag("flat"));
    EXPECT_FALSE(font->RemoveTag("flat"));
    EXPECT_EQ(font->StringWidth(u"ab"), 5);
    EXPECT_EQ(font->GetActiveLayers().size(), 2u);

    // A required tag.
    auto glow = Font(std::string(kTwoLayers) + "LayerRequireTags Shadow ('glow');", "glow.txt");
    EXPECT_EQ(glow->GetActiveLayers().size(), 1u);
    glow->AddTag("glow");
    glow->EnsurePrepared();
    EXPECT_EQ(glow->GetActiveLayers().size(), 2u);
}

TEST_F(ImageFontTest, PointSizesAndScalesPickAndScaleTheLayers) {
    auto font = Font(std::string(kTwoLayers) + R"(
CreateLayerFrom Ranged Main; LayerPointRange Ranged 10 20;
CreateLayerFrom Open Main; LayerPointRange Open 12 -1;
CreateLayerFrom Big Main; LayerSetPointSize Big 20; LayerRequireTags Big ('big');
LayerSetColorMult Big (1, 0, 0, 1);
)");
    struct Case {
        int pointSize;
        size_t layers;
    };
    for (const Case& c : {Case{10, 3}, Case{15, 4}, Case{21, 3}, Case{100, 3}, Case{5, 2}}) {
        font->SetPointSize(c.pointSize);
        font->EnsurePrepared();
        EXPECT_EQ(font->GetActiveLayers().size(), c.layers) << "point size " << c.pointSize;
    }

    // Scale 2: the glyphs are scaled into an image of their own, packed in one row in code
    // order, and the metrics with them.
    font->SetPointSize(9);
    font->AddTag("flat");
    font->SetScale(2.0);
    font->EnsurePrepared();
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    const Ruba::ActiveFontLayer& layer = *font->GetActiveLayers()[0];
    ASSERT_TRUE(layer.OwnsImage());
    EXPECT_EQ((*layer.GetBlock(0))[u'A'], IntRect(0, 0, 4, 4));
    EXPECT_EQ((*layer.GetBlock(0))[u'a'], IntRect(5, 0, 4, 8));
    EXPECT_EQ((*layer.GetBlock(0))[u'c'].width, 6);
    EXPECT_EQ((*layer.GetBlock(0))[u'c'].height, 8);
    EXPECT_EQ(font->GetAscent(), 8);
    EXPECT_EQ(font->StringWidth(u"ab"), 10);
    White g;
    font->DrawStringAt(g, 10, 20, u"a");
    EXPECT_EQ(colours(9, 11, 6, 10), "......\n.WWWW.\n.WWWW.\n.WWWW.\n.WWWW.\n"
                                     ".WWWW.\n.WWWW.\n.WWWW.\n.WWWW.\n......\n");

    // A layer made for point size 20 drawn at 10 is halved; a copy keeps its own picture.
    font->SetScale(1.0);
    font->RemoveTag("flat");
    font->AddTag("big");
    font->AddTag("flat");
    font->SetPointSize(10);
    font->EnsurePrepared();
    std::unique_ptr<Ruba::Font> copy(font->Duplicate());
    font.reset();
    host.clear(kBlack);
    copy->DrawString(g, 30.0f, 20.0f, u"a", Color(255, 255, 255), g.GetClipRect());
    // Main's glyph with the big layer's red 1x2 one on top of its lower half.
    EXPECT_EQ(colours(29, 15, 4, 6), "....\n.WW.\n.WW.\n.RW.\n.RW.\n....\n");
}

TEST_F(ImageFontTest, AnOddSizedScaledGlyphShowsItsEmptyColumnNotTheNextGlyph) {
    // At scale 1.5 the glyph a (2 x 4) becomes 3 x 6, packed right before b. It is drawn one
    // texel wider and taller, to stay on whole pixels: what it shows there is the empty
    // column and row that follow every packed glyph, not b's first column.
    auto font = Font(kTwoLayers);
    font->AddTag("flat");
    font->SetScale(1.5);
    font->EnsurePrepared();
    const Ruba::ActiveFontLayer& layer = *font->GetActiveLayers()[0];
    const IntRect a = (*layer.GetBlock(0))[u'a'];
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 6);
    EXPECT_EQ((*layer.GetBlock(0))[u'b'].x, a.x + a.width + 1);
    White g;
    font->DrawStringAt(g, 10, 20, u"a");
    EXPECT_EQ(colours(9, 13, 6, 9), "......\n.WWW..\n.WWW..\n.WWW..\n.WWW..\n"
                                    ".WWW..\n.WWW..\n......\n......\n");
}

TEST_F(ImageFontTest, TheWaveLiftsTheGlyphsNearItsPosition) {
    auto font = Font(kTwoLayers);
    font->AddTag("flat");
    White g;
    font->DrawStringAt(g, 10, 20, u"aaaaaaaaaa", 3.0f);
    // Index 3 rises 3 pixels, its neighbours less; index 8, five places away, stays.
    const int rises[] = {2, 3, 3, 3, 3, 3, 2, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(top(10 + 3 * i), 16 - rises[i]) << "index " << i;

    host.clear(kBlack);
    font->DrawStringAt(g, 10, 20, u"aaaa", -10.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(top(10 + 3 * i), 16);
}

TEST_F(ImageFontTest, OrdersDrawInBucketsAndDrawModesComeBack) {
    auto font = Font(R"(
CreateLayer Green; LayerSetImage Green 'glyphs.png';
LayerSetImageMap Green ('a') ((0, 0, 2, 4)); LayerSetCharWidths Green ('a') (3); LayerSetAscent Green 4;
LayerSetColorMult Green (0, 1, 0, 1); LayerSetCharOrders Green ('a') (300);
Define Red (1, 0, 0, 1);
CreateLayerFrom Low Green; LayerSetColorMult Low Red; LayerSetBaseOrder Low -500;
LayerSetCharOrders Low ('a') (0); LayerExcludeTags Low ('high');
CreateLayerFrom High Green; LayerSetColorMult High Red; LayerSetCharOrders High ('a') (0);
LayerSetBaseOrder High 127; LayerRequireTags High ('high');
CreateLayerFrom Add Green; LayerSetColorMult Add Red; LayerSetCharOrders Add ('a') (0);
LayerSetBaseOrder Add 400; LayerSetDrawMode Add 1; LayerRequireTags Add ('add');
)");
    White g;
    // Far below every other order, the red layer goes first and green covers it.
    font->DrawStringAt(g, 10, 20, u"a");
    EXPECT_EQ(colours(10, 16, 2, 1), "GG\n");
    // Orders 127 and 300 share the last bucket, where string and layer order decide.
    font->AddTag("high");
    font->DrawStringAt(g, 20, 20, u"a");
    EXPECT_EQ(colours(20, 16, 2, 1), "RR\n");
    // An additive layer adds to what lies below; the context's state comes back.
    font->RemoveTag("high");
    font->AddTag("add");
    g.SetDrawMode(0);
    g.SetColorizeImages(false);
    font->DrawStringAt(g, 30, 20, u"a");
    EXPECT_EQ(colours(30, 16, 2, 1), "YY\n");
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_EQ(g.GetColor(), Color(255, 255, 255));
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.GetLinearFilter());
}

TEST_F(ImageFontTest, TheCharacterMapStandsInForEightBitCodes) {
    auto font = Font(std::string(kTwoLayers) + "SetCharMap ('x', 'y') ('A', 'a');");
    font->AddTag("flat");
    EXPECT_EQ(font->StringWidth(u"x"), 3);
    EXPECT_EQ(font->StringWidth(u"q"), 0); // no glyph: no room
    White g;
    int width = 0;
    font->DrawString(g, 10, 20, u"xqy", g.GetColor(), g.GetClipRect(), nullptr, &width, ImageFont::kNoWave);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(colours(10, 16, 6, 4), "WW.WW.\nWW.WW.\n...WW.\n...WW.\n");
}

TEST_F(ImageFontTest, FractionalDrawsKeepWholePixelAdvances) {
    auto font = Font(kTwoLayers);
    font->AddTag("flat");
    White g;
    std::vector<IntRect> rects{{1, 1, 1, 1}};
    int width = 0;
    font->DrawStringEx(g, 10.5f, 20.0f, u"ab", g.GetColor(), g.GetClipRect(), &rects, &width);
    EXPECT_EQ(rects, (std::vector<IntRect>{{10, 16, 2, 4}, {12, 16, 2, 4}}));
    EXPECT_EQ(width, 4);
}

TEST_F(ImageFontTest, ThePoolOfRecordsBoundsOneDraw) {
    auto font = Font(kTwoLayers);
    font->AddTag("flat");
    White g;
    g.SetClipRect(0, 0, 1, 1);
    const std::u16string text(5000, u'a');
    std::vector<IntRect> rects;
    int width = 0;
    font->DrawString(g, 0, 20, text, g.GetColor(), g.GetClipRect(), &rects, &width, ImageFont::kNoWave);
    EXPECT_EQ(rects.size(), 4096u);
    EXPECT_EQ(width, 4096 * 3);
    // The next draw starts from an empty pool.
    font->DrawString(g, 0, 20, u"aa", g.GetColor(), g.GetClipRect(), &rects, &width, ImageFont::kNoWave);
    EXPECT_EQ(rects.size(), 2u);
}

TEST_F(ImageFontTest, AFontWhoseDescriptorFailedDrawsNothing) {
    testsupport::TraceCapture trace;
    auto font = Font("CreateLayer Main; Bogus;");
    EXPECT_TRUE(trace.contains("font.txt did not load"));
    EXPECT_FALSE(font->GetFontData()->IsLoaded());
    White g;
    std::vector<IntRect> rects{{1, 2, 3, 4}};
    int width = 7;
    font->DrawString(g, 10, 20, u"ab", g.GetColor(), g.GetClipRect(), &rects, &width, 0.0f);
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(width, 0);
    EXPECT_EQ(font->StringWidth(u"ab"), 0);
    EXPECT_EQ(font->GetAscent(), 0);
    EXPECT_EQ(colours(0, 0, 64, 48).find_first_not_of(".\n"), std::string::npos);

    auto missing = std::make_unique<ImageFont>(&boxes, folder.file("fonts/none.txt"));
    EXPECT_EQ(missing->StringWidth(u"ab"), 0);
    int empty = 5;
    missing->DrawStringEx(g, 0, 0, u"", g.GetColor(), g.GetClipRect(), nullptr, &empty);
    EXPECT_EQ(empty, 0);
}

// Whether another thread could take the framework's image-font lock at the moment a draw
// turns image tinting on, which it does while it holds its lock.
struct LockProbe : Graphics {
    void SetColorizeImages(bool on) override {
        if (on && !probed) {
            probed = true;
            std::thread other([this] {
                takenByOther = gImageFontLock.try_lock();
                if (takenByOther)
                    gImageFontLock.unlock();
            });
            other.join();
        }
        Graphics::SetColorizeImages(on);
    }
    bool probed = false;
    bool takenByOther = true;
};

TEST_F(ImageFontTest, DrawingHoldsTheFrameworksImageFontLock) {
    auto font = Font(kTwoLayers);
    LockProbe g;
    g.SetColor(Color(255, 255, 255));
    font->DrawString(g, 10, 20, u"ab", g.GetColor(), g.GetClipRect(), nullptr, nullptr, ImageFont::kNoWave);
    ASSERT_TRUE(g.probed);
    EXPECT_FALSE(g.takenByOther);
    // Once the draw is over the lock is free again.
    std::thread after([] {
        EXPECT_TRUE(gImageFontLock.try_lock());
        gImageFontLock.unlock();
    });
    after.join();
}

} // namespace
