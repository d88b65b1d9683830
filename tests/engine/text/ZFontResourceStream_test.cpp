// Outline fonts are found through the resource layer: a font packed in an archive opens and renders
// the same glyphs as the file on disk, read on demand through the archive's stream.
#include "../resource/ResourceFixtures.h"

#include "engine/resource/ZResource.h"
#include "engine/resource/ZResourceArchiveDirect.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZFontResourceStream.h"
#include "engine/text/ZTrueTextFont.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests render glyphs from a font opened by its disk path and from the same bytes packed in
// a zip archive, and expect equal bitmaps and metrics. The fixture resets the static resource
// registry around each test, because archives are registered in state that tests share. Each
// render passes through glyphBits, which turns it into a comparable byte vector. The second test
// feeds paths and contents that must leave a font closed.
const char* const kSansPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

class ZFontResourceStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZResource::cleanup();
        ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    }
    void TearDown() override {
        ZResource::cleanup();
        ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    }
};

// Flattens a render into pitch * rows bitmap bytes plus one advance byte. A successful render
// therefore has at least one byte, and an empty vector means that rendering failed or the pitch
// was negative.
std::vector<unsigned char> glyphBits(ZTrueTextFont& font, int codePoint) {
    ZTrueTextFont::Glyph glyph;
    if (!font.render(codePoint, ZTrueTextFont::kRenderDefault, glyph) || glyph.pitch < 0) {
        return {};
    }
    std::vector<unsigned char> bits(glyph.buffer, glyph.buffer + glyph.pitch * glyph.rows);
    bits.push_back(static_cast<unsigned char>(glyph.advance));
    return bits;
}

TEST_F(ZFontResourceStreamTest, FontInsideAnArchiveRendersLikeTheFileOnDisk) {
    ZTrueTextFont onDisk;
    ASSERT_TRUE(onDisk.open(kSansPath));
    ASSERT_TRUE(onDisk.setPixelHeight(20));
    const std::string bytes = fixtures::readAll(kSansPath);
    ASSERT_FALSE(bytes.empty());

    struct Case {
        const char* label;
        int method;
    };
    const Case cases[] = {{"stored", 0}, {"deflated", Z_DEFLATED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempFolder folder;
        const std::string archive = folder.file("fonts.zip");
        ASSERT_TRUE(fixtures::writeZip(archive, {{"Fonts/Sans.ttf", bytes, nullptr, c.method}}));
        ASSERT_EQ(ZResource::addArchive(archive.c_str(), 0, nullptr), 0);

        ZTrueTextFont packed;
        // The entry was written as Fonts/Sans.ttf, so the open succeeds only if lookup ignores
        // both letter case and slash direction.
        ASSERT_TRUE(packed.open("fonts\\sans.TTF"));
        ASSERT_TRUE(packed.setPixelHeight(20));
        EXPECT_EQ(packed.lineHeight(), onDisk.lineHeight());
        for (int codePoint : {0x41, 0x67, 0xE9}) {
            EXPECT_EQ(glyphBits(packed, codePoint), glyphBits(onDisk, codePoint)) << codePoint;
        }
        // Drops this round's archive, since the next one registers the same entry name and must
        // not be served from here. The packed font is still open at this point and is destroyed
        // later, at the end of the loop body.
        ZResource::cleanup();
        ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    }
}

TEST_F(ZFontResourceStreamTest, MissingOrRefusedFontOpensNothing) {
    testsupport::TempFolder folder;
    const std::string junk = folder.file("junk.ttf");
    { std::ofstream(junk, std::ios::binary) << std::string(4096, 'x'); }
    const std::string empty = folder.file("empty.ttf");
    { std::ofstream(empty, std::ios::binary); }
    // The paths stand for a missing file, a file without font data, a file of zero length and an
    // empty name.
    for (const std::string& path : {std::string("no/such/font.ttf"), junk, empty, std::string()}) {
        SCOPED_TRACE(path);
        ZTrueTextFont font;
        EXPECT_FALSE(font.open(path.c_str()));
        EXPECT_FALSE(font.isOpen());
        EXPECT_EQ(font.lineHeight(), 0);
    }
    EXPECT_EQ(ZFontResourceStream::open(nullptr), nullptr);
}

} // namespace
