// The framework font: bitmap fonts read from XML descriptors with their glyph pages from the
// shared-image cache, outline fonts opened through the engine, their metrics and widths, bad
// descriptors, and copies.
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextBatch.h"
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueText.h"
#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ImageCache.h"
#include "framework/image/RubaImage.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/math/Color.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "support/TraceCapture.h"
#include "support/ZD3D9TestHost.h"

namespace {

using Ruba::RubaFont;

// A descriptor around the given font table; page 0 is "page.png" beside it.
std::string descriptor(const std::string& root, const std::string& table,
                       const std::string& planes = R"(<Plane id="0" path="page.png"/>)") {
    return "<?xml version=\"1.0\"?>\n<QuarnFont " + root + ">\n<ImagePlanes>" + planes +
           "</ImagePlanes>\n<FontTable>\n" + table + "</FontTable>\n</QuarnFont>\n";
}

const char* kGlyphs = R"(<Char code="A" sx1="0" sy1="0" sx2="1" sy2="4" advance="3" graphic_id="0"/>
<Char code="B" sx1="3" sy1="0" sx2="3" sy2="4" advance="2" graphic_id="0"/>
)";

class RubaFontTest : public fonttest::FontDataTest {
protected:
    RubaFontTest() {
        // The faces' shared batch is made afresh on each test's device.
        ZTextBatch::release();
        SetSharedImageCache(&cache);
        folder.write("fonts/page.png", fonttest::Png(16, 8));
    }
    ~RubaFontTest() override {
        ZTextBatch::release();
        SetSharedImageCache(nullptr);
    }

    // Writes the descriptor as fonts/<name> and opens a font on it.
    std::unique_ptr<RubaFont> Open(const std::string& text, const std::string& name = "font.xml") {
        folder.write("fonts/" + name, text);
        return std::make_unique<RubaFont>(Path(name));
    }
    std::u16string Path(const std::string& name) const { return ToWide(folder.file("fonts/" + name)); }

    ImageCache cache;
};

TEST_F(RubaFontTest, DescriptorRootGivesTheMetrics) {
    auto font = Open(descriptor(
        R"(name="Tiny" style="Bold" ascent="10" descent="3" height="16" kerning="2" size="20")", kGlyphs));
    ASSERT_NE(dynamic_cast<ZText*>(font->GetFace()), nullptr);
    EXPECT_EQ(font->GetGlyphData(), 12);
    EXPECT_EQ(font->GetDescentValue(), 3);
    EXPECT_EQ(font->GetLineGap(), 1);
    EXPECT_EQ(font->GetAscent(), 16);
    EXPECT_EQ(font->GetLineHeight(), 16);
    EXPECT_EQ(font->GetHeight(), 16);
    EXPECT_EQ(font->GetDescent(), 0);
    EXPECT_EQ(font->GetAscentPadding(), 0);
    EXPECT_EQ(font->GetPageValue(), 2);
    EXPECT_EQ(font->GetPageValueFor(7, 9), 2);
    EXPECT_EQ(font->GetPixelHeight(), 20);
    EXPECT_EQ(font->GetFontName(), u"Tiny");
    EXPECT_EQ(font->GetStyle(), u"Bold");
    font->SetPixelHeight(33);
    EXPECT_EQ(font->GetPixelHeight(), 33);
    EXPECT_FALSE(font->AcceptNames("a", "b"));

    // An ascent that is no number leaves the earlier value, plus 2.
    auto odd = Open(descriptor(R"(ascent="x" height="4")", kGlyphs), "odd.xml");
    EXPECT_EQ(odd->GetGlyphData(), 2);
    EXPECT_EQ(odd->GetLineGap(), 2);

    font->Reset();
    EXPECT_EQ(font->GetFace(), nullptr);
    EXPECT_EQ(font->GetGlyphData(), 0);
    EXPECT_EQ(font->GetPixelHeight(), 12);
    EXPECT_EQ(font->StringWidth(u"A"), -1);
}

TEST_F(RubaFontTest, AHeightBeyondTheIntRangeIsHeldAtItsEnd) {
    // The file's height is held at the largest int when read; the line height built on it stays
    // there instead of overflowing.
    for (const char* height : {"2147483647", "99999999999999999999"}) {
        SCOPED_TRACE(height);
        auto font =
            Open(descriptor(std::string("ascent=\"4\" descent=\"1\" height=\"") + height + "\"", kGlyphs));
        EXPECT_EQ(font->GetAscent(), std::numeric_limits<int>::max());
        EXPECT_EQ(font->GetHeight(), std::numeric_limits<int>::max());
    }
}

TEST_F(RubaFontTest, CharEntriesBecomeGlyphRecords) {
    struct Case {
        const char* attributes;
        ZGlyphRecord expected;
    };
    auto record = [](int32_t code, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t advance,
                     int32_t page, int32_t extra, int32_t yOffset) {
        ZGlyphRecord r;
        r.codePoint = code;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.advance = advance;
        r.page = page;
        r.extraAdvance = extra;
        r.yOffset = yOffset;
        return r;
    };
    const Case cases[] = {
        {R"(code="AB" sx1="1.5" sy1="2.9" sx2="1.5" sy2="3.1" advance="4.2")",
         record(u'A', 1, 2, 2, 4, 5, 0, 0, 0)},
        {R"(code="65")", record(u'6', 0, 0, 0, 0, 0, 0, 0, 0)},
        {R"(code="x" x_offset="-0.5" y_offset="-3.2" graphic_id="3")", record(u'x', 0, 0, 0, 0, 0, 3, 0, -3)},
        {R"(code="y" x_offset="70000" advance="nope" sx1=" 7abc")", record(u'y', 7, 0, 0, 0, 0, 0, 4464, 0)},
        {R"(code="z" sx1="-2.5" graphic_id="-1" advance="1e2")", record(u'z', -3, 0, 0, 0, 100, -1, 0, 0)},
        {R"(sx2="3")", record(0, 0, 0, 3, 0, 0, 0, 0, 0)},
    };
    std::string table;
    for (const Case& c : cases)
        table += std::string("<Char ") + c.attributes + "/>\n";
    auto font = Open(descriptor("", table));
    const std::vector<ZGlyphRecord>& glyphs = font->GetGlyphList();
    ASSERT_EQ(glyphs.size(), std::size(cases));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const ZGlyphRecord& got = glyphs[i];
        const ZGlyphRecord& want = cases[i].expected;
        EXPECT_EQ(got.codePoint, want.codePoint);
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.y1, want.y1);
        EXPECT_EQ(got.x2, want.x2);
        EXPECT_EQ(got.y2, want.y2);
        EXPECT_EQ(got.advance, want.advance);
        EXPECT_EQ(got.height, 0);
        EXPECT_EQ(got.page, want.page);
        EXPECT_EQ(got.extraAdvance, want.extraAdvance);
        EXPECT_EQ(got.yOffset, want.yOffset);
    }
}

TEST_F(RubaFontTest, TheExtensionChoosesTheKindOfFont) {
    folder.write("fonts/upper.XML", descriptor("", kGlyphs));
    RubaFont upper(Path("upper.XML"));
    EXPECT_NE(dynamic_cast<ZText*>(upper.GetFace()), nullptr);

    // Anything else is an outline font, opened or not.
    RubaFont outline;
    EXPECT_TRUE(outline.OpenFontFile(Path("missing.bak")));
    EXPECT_NE(dynamic_cast<ZTrueText*>(outline.GetFace()), nullptr);
    EXPECT_EQ(outline.StringWidth(u""), 0);
    EXPECT_EQ(outline.GetPath(), Path("missing.bak"));

    RubaFont narrow;
    EXPECT_TRUE(narrow.OpenFontFileNarrow(folder.file("fonts/upper.XML")));
    EXPECT_EQ(narrow.GetGlyphList().size(), 2u);
}

TEST_F(RubaFontTest, GlyphPagesComeFromTheCacheAsWrittenOrBesideTheDescriptor) {
    testsupport::TraceCapture trace;
    // Page 8 does not exist and is skipped; page 1 lies beside the descriptor.
    folder.write("fonts/second.png", fonttest::Png(8, 8));
    auto font = Open(descriptor("", kGlyphs,
                                R"(<Plane id="0" path="page.png"/><Plane id="8" path="nothing.png"/>)"
                                R"(<Plane id="1" path="second.png"/><Plane id="2"/>)"));
    ASSERT_NE(font->GetFace(), nullptr);
    ASSERT_NE(font->GetPageImage(0), nullptr);
    ASSERT_NE(font->GetPageImage(1), nullptr);
    EXPECT_EQ(font->GetPageImage(1)->GetWidth(), 8);
    EXPECT_EQ(font->GetPageImage(2), nullptr);

    // A page found nowhere fails the whole font.
    auto broken = Open(descriptor("", kGlyphs, R"(<Plane id="0" path="gone.png"/>)"), "broken.xml");
    EXPECT_EQ(broken->GetFace(), nullptr);
    EXPECT_EQ(broken->StringWidth(u"AB"), -1);
    EXPECT_EQ(broken->CharWidth(u'A'), -1);
    EXPECT_EQ(broken->LoadGlyphPages(), nullptr);
    EXPECT_TRUE(trace.contains("Could not load Glyph Page: gone.png"));
    RubaFont direct;
    EXPECT_FALSE(direct.OpenFontFile(Path("broken.xml")));
    EXPECT_FALSE(direct.OpenFontFile(Path("absent.xml")));

    // Without a shared-image cache the pages are skipped and the font measures all the same.
    SetSharedImageCache(nullptr);
    RubaFont pageless(Path("broken.xml"));
    EXPECT_NE(pageless.GetFace(), nullptr);
    EXPECT_EQ(pageless.StringWidth(u"AB"), 5);
}

TEST_F(RubaFontTest, KerningReachesThePagesWhenTheyAreHandedOver) {
    auto font = Open(descriptor(R"(kerning="1")", kGlyphs));
    EXPECT_FALSE(font->ArePagesLoaded());
    font->SetPageValue(5); // stored only
    EXPECT_FALSE(font->ArePagesLoaded());
    EXPECT_EQ(font->StringWidth(u"AB"), 3 + 5 + 2 + 5);
    EXPECT_TRUE(font->ArePagesLoaded());
    font->SetPageValue(0); // now given to the pages at once
    EXPECT_EQ(font->StringWidth(u"AB"), 5);
    EXPECT_EQ(font->StringWidth(u"ABA?"), 8); // no glyph for '?'
    EXPECT_EQ(font->CharWidth(u'B'), 2);
    EXPECT_EQ(font->CharWidth(u'?'), 0);
}

// The text faces' default encoding as the application's start-up sets it (which also makes
// the bitmap faces read each glyph's page, extra advance and y offset), and as it was again
// at the end of the test.
int DefaultEncoding() {
    ZText face;
    return face.getDefaultEncoding();
}

class StartUpEncoding {
public:
    StartUpEncoding() : mBefore(DefaultEncoding()) { ZText::setDefaultEncoding(ZTextFace::kEncodingUtf16); }
    ~StartUpEncoding() { ZText::setDefaultEncoding(mBefore); }
    StartUpEncoding(const StartUpEncoding&) = delete;
    StartUpEncoding& operator=(const StartUpEncoding&) = delete;

private:
    int mBefore;
};

TEST_F(RubaFontTest, TheGlyphTableGoesToTheFaceAsListedUpToAGlyphWithoutACode) {
    StartUpEncoding encoding;
    testsupport::TraceCapture trace;
    // Page 0 is 16x8, page 1 32x8. Every record up to the first without a code reaches the
    // face as listed: rectangles reaching past their page or wholly off it, page numbers
    // outside the eight and a page without a picture, and a rectangle of no size. A glyph
    // without a code closes the table, so nothing after it reaches the face.
    folder.write("fonts/wide.png", fonttest::Png(32, 8));
    auto font =
        Open(descriptor(R"(height="8")", R"(<Char code="A" sx1="0" sy1="0" sx2="1" sy2="4" advance="3"/>
<Char code="B" sx1="14" sy1="6" sx2="40" sy2="9" advance="2"/>
<Char code="C" sx1="20" sy1="0" sx2="22" sy2="4" advance="4"/>
<Char code="D" sx1="2" sy1="1" sx2="3" sy2="2" advance="5" graphic_id="9"/>
<Char code="H" sx1="10" sy1="0" sx2="40" sy2="4" advance="1" graphic_id="-3"/>
<Char code="E" sx1="0" sy1="0" sx2="1" sy2="1" advance="6" graphic_id="4"/>
<Char code="I" sx1="20" sy1="0" sx2="22" sy2="4" advance="2" graphic_id="1"/>
<Char code="J" sx1="-5" sy1="-2" sx2="3" sy2="1" advance="1"/>
<Char code="F" sx1="3" sy1="2" sx2="1" sy2="1" advance="8"/>
<Char sx1="0" sy1="0" sx2="1" sy2="1" advance="7"/>
<Char code="G" sx1="0" sy1="0" sx2="1" sy2="1" advance="9"/>
)",
                        R"(<Plane id="0" path="page.png"/><Plane id="1" path="wide.png"/>)"));
    ASSERT_NE(font->LoadGlyphPages(), nullptr);
    auto* face = dynamic_cast<ZText*>(font->GetFace());
    ASSERT_NE(face, nullptr);
    struct Case {
        char16_t code;
        int x1, y1, x2, y2;
        int advance;
        int page;
    };
    const Case cases[] = {
        {u'A', 0, 0, 1, 4, 3, 0},   {u'B', 14, 6, 40, 9, 2, 0},  {u'C', 20, 0, 22, 4, 4, 0},
        {u'D', 2, 1, 3, 2, 5, 9},   {u'H', 10, 0, 40, 4, 1, -3}, {u'E', 0, 0, 1, 1, 6, 4},
        {u'I', 20, 0, 22, 4, 2, 1}, {u'J', -5, -2, 3, 1, 1, 0},  {u'F', 3, 2, 1, 1, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        const ZGlyphRecord* record = face->find(c.code);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ((std::vector<int>{record->x1, record->y1, record->x2, record->y2}),
                  (std::vector<int>{c.x1, c.y1, c.x2, c.y2}));
        EXPECT_EQ(record->advance, c.advance);
        EXPECT_EQ(record->page, c.page);
        EXPECT_EQ(font->CharWidth(c.code), c.advance);
    }
    EXPECT_EQ(face->find(u'G'), nullptr);
    EXPECT_EQ(font->StringWidth(u"ABCDHEIJFG"), 3 + 2 + 4 + 5 + 1 + 6 + 2 + 1 + 8);
    EXPECT_EQ(font->CharWidth(u'G'), 0);
    EXPECT_FALSE(trace.contains("Font Loading Error"));
    // Drawn through the software device, every rectangle is handed over as it is: the page's
    // texture addressing decides what lies past the page, and nothing outside it is read.
    Ruba::Graphics graphics;
    graphics.SetFont(font.get());
    graphics.DrawString(u"FABCDHEIJ", 0, 10);
}

TEST_F(RubaFontTest, AGlyphPastItsPageIsDrawnAsThePageTextureAddressesIt) {
    // Page 0's texel (x, y) is x * 8 blue and y * 8 green; its 16x8 picture lies at the corner
    // of a larger texture whose padding is transparent, addressed clamped. B reaches 25 columns
    // and 2 rows past the picture, C lies wholly right of it, J starts above and left of the
    // texture.
    auto font =
        Open(descriptor(R"(height="8")", R"(<Char code="B" sx1="14" sy1="6" sx2="40" sy2="9" advance="27"/>
<Char code="C" sx1="20" sy1="0" sx2="22" sy2="4" advance="3"/>
<Char code="J" sx1="-5" sy1="-2" sx2="2" sy2="1" advance="8"/>
)"));
    ASSERT_NE(font->LoadGlyphPages(), nullptr);
    ZGraphic* page = font->GetPageImage(0)->GetTexture();
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->getTexelDivisorX(), 40.0f);
    ASSERT_GT(page->getTexelDivisorY(), 9.0f);
    constexpr uint32_t kBackground = 0xFF000000u;
    // What a pixel over texel (x, y) of the texture shows: held to the texture at its top and
    // left, transparent right of and below the picture.
    const auto texel = [](int x, int y) {
        x = std::max(x, 0);
        y = std::max(y, 0);
        if (x >= 16 || y >= 8)
            return kBackground;
        return ZD3D9TestHost::toArgb(0xFF000000u | static_cast<uint32_t>(x * 8) |
                                     static_cast<uint32_t>(y * 8) << 8);
    };
    struct Drawn {
        char16_t code;
        int y;              // where the glyph is drawn, at x 0
        int x1, y1, x2, y2; // its rectangle, inclusive
    };
    const Drawn drawn[] = {{u'B', 2, 14, 6, 40, 9}, {u'C', 10, 20, 0, 22, 4}, {u'J', 20, -5, -2, 2, 1}};
    host.clear(kBackground);
    Ruba::Graphics graphics;
    graphics.SetColor(Color(255, 255, 255));
    graphics.SetFont(font.get());
    for (const Drawn& d : drawn)
        graphics.DrawString(std::u16string(1, d.code), 0, d.y);
    for (const Drawn& d : drawn) {
        std::string shown, expected;
        for (int row = 0; row <= d.y2 - d.y1; ++row) {
            for (int column = 0; column <= d.x2 - d.x1 + 1; ++column) {
                const uint32_t want = column <= d.x2 - d.x1 ? texel(d.x1 + column, d.y1 + row) : kBackground;
                shown += host.pixel(column, d.y + row) == want ? '=' : 'x';
                expected += '=';
            }
            shown += '\n';
            expected += '\n';
        }
        EXPECT_EQ(shown, expected) << static_cast<char>(d.code);
    }
}

TEST_F(RubaFontTest, TheExtendedGlyphFieldsAreTheApplicationsToSwitchOn) {
    // A font opened, measured and copied leaves the encoding as it found it; with the encoding
    // set as the start-up sets it, a glyph's extra advance is added before it, except at the
    // start of the text.
    StartUpEncoding encoding;
    ZText::setDefaultEncoding(ZTextFace::kEncodingUtf8);
    auto font = Open(descriptor("", R"(<Char code="A" sx1="0" sy1="0" sx2="1" sy2="4" advance="3"/>
<Char code="B" sx1="3" sy1="0" sx2="3" sy2="4" advance="2" x_offset="4"/>
)"));
    EXPECT_EQ(font->StringWidth(u"AB"), 3 + 4 + 2);
    std::unique_ptr<RubaFont> copy(font->Duplicate());
    EXPECT_EQ(copy->StringWidth(u"BA"), 2 + 3);
    EXPECT_EQ(DefaultEncoding(), ZTextFace::kEncodingUtf8);
}

using RubaFontDeathTest = RubaFontTest;

// Run in a fresh process, where nothing has set the encoding yet: a font opened, measured and
// copied there leaves it as it is, so the faces read no glyph's extra advance.
TEST_F(RubaFontDeathTest, AFontAloneSwitchesOnNoExtendedGlyphFields) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto font = Open(descriptor("", R"(<Char code="A" sx1="0" sy1="0" sx2="1" sy2="4" advance="3"/>
<Char code="B" sx1="3" sy1="0" sx2="3" sy2="4" advance="2" x_offset="4"/>
)"));
            std::unique_ptr<RubaFont> copy(font->Duplicate());
            const bool untouched = font->StringWidth(u"AB") == 5 && copy->StringWidth(u"AB") == 5 &&
                                   DefaultEncoding() == ZTextFace::kEncodingAnsi;
            std::exit(untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RubaFontTest, CharWidthMeasuresTheCharacterItselfWhereNoGlyphRecordHasIt) {
    // Formatted into one byte and measured at scale 2 in the face's own encoding, a character
    // would measure as whatever its low byte names, twice over: U+0141, which this font
    // cannot draw, as a doubled 'A'.
    auto font = Open(descriptor("", kGlyphs));
    ZTextFace* face = font->LoadGlyphPages();
    ASSERT_NE(face, nullptr);
    const char lowByte[4] = {static_cast<char>(0x0141 & 0xFF), 0, 0, 0};
    EXPECT_EQ(std::ceil(face->getStringWidth(lowByte, 0, 2, ZTextFace::kEncodingDefault)), 6.0f);
    EXPECT_EQ(font->CharWidth(u'\u0141'), 0);
    EXPECT_EQ(font->CharWidth(u'A'), 3);

    // An outline face has no records: the character is measured as the text it stands in.
    RubaFont outline(GetFontsFolder() + u"arial.ttf");
    outline.SetTrueTypeHeight(14);
    ZTextFace* outlineFace = outline.LoadGlyphPages();
    ASSERT_NE(outlineFace, nullptr);
    const char w[4] = {'W', 0, 0, 0};
    const int doubled =
        static_cast<int>(std::ceil(outlineFace->getStringWidth(w, 0, 2, ZTextFace::kEncodingAnsi)));
    EXPECT_EQ(outline.CharWidth(u'W'), outline.StringWidth(u"W"));
    EXPECT_GE(doubled, 2 * outline.StringWidth(u"W"));
}

TEST_F(RubaFontTest, ATruncatedDescriptorKeepsWhatWasRead) {
    const std::string whole = descriptor(R"(height="9")", kGlyphs);
    const std::string cut = whole.substr(0, whole.find("<Char code=\"B\"") + 20);
    auto font = Open(cut);
    ASSERT_NE(font->GetFace(), nullptr);
    EXPECT_EQ(font->GetGlyphList().size(), 1u);
    EXPECT_EQ(font->GetAscent(), 9);
    EXPECT_EQ(font->StringWidth(u"AB"), 3);
    // Not XML at all: an error at once fails the font.
    RubaFont garbage;
    folder.write("fonts/garbage.xml", "<<<>>>");
    EXPECT_FALSE(garbage.OpenFontFile(Path("garbage.xml")));
}

TEST_F(RubaFontTest, OutlineFontsMeasureThroughTheEngine) {
    RubaFont font(GetFontsFolder() + u"arial.ttf");
    auto* face = dynamic_cast<ZTrueText*>(font.GetFace());
    ASSERT_NE(face, nullptr);
    font.SetTrueTypeHeight(14);
    EXPECT_EQ(font.GetPixelHeight(), 14);
    EXPECT_EQ(font.GetAscent(), face->getHeightPix());
    EXPECT_GT(font.GetAscent(), 10);
    EXPECT_GE(font.GetLineHeight(), font.GetAscent());
    EXPECT_EQ(font.GetDescent(), 0);
    const int w = font.StringWidth(u"W");
    EXPECT_GT(w, 5);
    EXPECT_EQ(font.CharWidth(u'W'), static_cast<int>(std::ceil(face->getStringWidth(u"W", 0, 1, 2))));
    EXPECT_EQ(font.StringWidth(u""), 0);

    // A copy opens the file anew, at the face's default height: it measures like the same
    // file freshly opened, not like the font it copies; its size field is the copied one.
    font.SetTrueTypeHeight(30);
    std::unique_ptr<RubaFont> copy(font.Duplicate());
    EXPECT_NE(copy->GetFace(), font.GetFace());
    RubaFont fresh(GetFontsFolder() + u"arial.ttf");
    EXPECT_EQ(copy->StringWidth(u"Wave"), fresh.StringWidth(u"Wave"));
    EXPECT_EQ(copy->GetAscent(), fresh.GetAscent());
    EXPECT_LT(copy->GetAscent(), font.GetAscent());
    EXPECT_EQ(copy->GetPixelHeight(), 30);

    // The bitmap font's height setting does nothing.
    auto bitmap = Open(descriptor(R"(size="9")", kGlyphs));
    bitmap->SetTrueTypeHeight(30);
    EXPECT_EQ(bitmap->GetPixelHeight(), 9);
}

TEST_F(RubaFontTest, BitmapCopiesShareThePagesAndMeasureAlike) {
    auto font = Open(descriptor(R"(kerning="1" height="7")", kGlyphs));
    EXPECT_EQ(font->StringWidth(u"AB"), 7);
    std::unique_ptr<RubaFont> copy(font->Duplicate());
    EXPECT_FALSE(copy->ArePagesLoaded());
    EXPECT_EQ(copy->GetPageImage(0), font->GetPageImage(0));
    EXPECT_NE(copy->GetFace(), font->GetFace());
    EXPECT_EQ(copy->StringWidth(u"AB"), 7);
    EXPECT_EQ(copy->GetAscent(), 7);
    // The faceless font copies as faceless measures.
    RubaFont empty;
    EXPECT_EQ(empty.StringWidth(u"AB"), -1);
    EXPECT_EQ(empty.GetAscent(), 0);
    EXPECT_EQ(empty.GetLineHeight(), 0);
    font.reset(); // the copy keeps the pages alive
    EXPECT_EQ(copy->StringWidth(u"AB"), 7);
}

} // namespace
