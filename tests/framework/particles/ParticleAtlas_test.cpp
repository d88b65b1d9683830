// The framework's atlas: textures loaded by name or from embedded data and stretched into
// their rectangle, rectangles cleaned, the message box for a texture that cannot be loaded,
// and particle quads turned into triangles with the intensity rules of each blending.
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"

#include <cmath>
#include <filesystem>

#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Atlas_WRAP.h"

namespace particletest {
namespace {

class ParticleAtlasTest : public ParticleWrapperTest {
protected:
    void SetUp() override {
        ParticleWrapperTest::SetUp();
        startManager();
    }
    static MagicAtlasChange load(int x, int y, int w, int h, const char* file,
                                 const std::string* data = nullptr) {
        MagicAtlasChange change{};
        change.kind = MAGIC_CHANGE_LOAD_TEXTURE;
        change.x = x;
        change.y = y;
        change.width = w;
        change.height = h;
        change.file = file;
        change.data = data ? data->data() : nullptr;
        change.size = data ? static_cast<int32_t>(data->size()) : 0;
        return change;
    }
    static uint32_t at(MP_Atlas_WRAP& atlas, int x, int y) {
        return atlas.GetImage()->GetBits()[static_cast<size_t>(y * atlas.GetImage()->GetWidth() + x)];
    }
    std::vector<std::string> tempFiles() {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(platform->ToUtf8(platform->GetTempFolder())))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// A picture whose pixel (x, y) is x + 256 y (engine layout, opaque).
std::string numbered(int w, int h) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(0xFF000000u | static_cast<uint32_t>(x + 256 * y));
    return picture(w, h, pixels);
}

TEST_F(ParticleAtlasTest, PicturesAreStretchedIntoTheirRectangle) {
    writeTexture("grid.png", numbered(32, 32));
    MP_Atlas_WRAP atlas(128, 64, nullptr);
    ASSERT_NE(atlas.GetImage(), nullptr);
    EXPECT_EQ(at(atlas, 5, 5), 0u); // made transparent black
    // 32 x 32 into 64 x 16: every column twice, every second row.
    const MagicAtlasChange change = load(10, 20, 64, 16, "grid.png");
    atlas.LoadTexture(&change);
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());
    for (int r : {0, 1, 7, 15})
        for (int c : {0, 1, 2, 63}) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            EXPECT_EQ(at(atlas, 10 + c, 20 + r), 0xFF000000u | static_cast<uint32_t>(c / 2 + 256 * (2 * r)));
        }
    EXPECT_EQ(at(atlas, 9, 20), 0u);
    EXPECT_EQ(at(atlas, 74, 20), 0u);

    // A load leaves the atlas unflagged: textures are loaded only into atlases not yet drawn,
    // which go to the device whole at their first use. Here the atlas is on the device first.
    ASSERT_NE(atlas.GetImage()->GetTexture(), nullptr);
    ASSERT_FALSE(atlas.GetImage()->HasPixelsChanged());
    // A rectangle reaching past the atlas is cut at its edges.
    const MagicAtlasChange edge = load(120, 60, 32, 32, "grid.png");
    atlas.LoadTexture(&edge);
    EXPECT_EQ(at(atlas, 127, 63), 0xFF000000u | (7u + 256u * 3u));
    EXPECT_FALSE(atlas.GetImage()->HasPixelsChanged());
    const MagicAtlasChange outside = load(-8, -8, 16, 16, "grid.png");
    atlas.LoadTexture(&outside);
    EXPECT_EQ(at(atlas, 0, 0), 0xFF000000u | (16u + 256u * 16u));

    // Cleaning, cut the same way.
    MagicAtlasChange clean{};
    clean.kind = MAGIC_CHANGE_CLEAN_RECTANGLE;
    clean.x = 70;
    clean.y = 30;
    clean.width = 100;
    clean.height = 100;
    atlas.ClearRect(&clean);
    EXPECT_TRUE(atlas.GetImage()->HasPixelsChanged()); // a cleaned rectangle is uploaded again
    EXPECT_EQ(at(atlas, 73, 30), 0u);
    EXPECT_EQ(at(atlas, 127, 63), 0u);
    EXPECT_NE(at(atlas, 69, 30), 0u);
}

TEST_F(ParticleAtlasTest, EmbeddedPicturesPassThroughThePrivateFolderOnly) {
    const std::string bytes = solidPicture(2, 2, 0xFF0000FFu);
    MP_Atlas_WRAP atlas(16, 16, nullptr);
    // A name from a texture record never leaves the private folder.
    const MagicAtlasChange change = load(0, 0, 4, 4, "../../escape.png", &bytes);
    atlas.LoadTexture(&change);
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());
    EXPECT_EQ(at(atlas, 3, 3), 0xFF0000FFu);
    EXPECT_TRUE(tempFiles().empty()); // written, loaded and removed
    EXPECT_FALSE(std::filesystem::exists(folder.file("escape.png")));
    const std::string folderName =
        std::filesystem::path(platform->ToUtf8(platform->GetTempFolder())).parent_path().filename().string();
    EXPECT_EQ(folderName.rfind("particles-", 0), 0u);
    EXPECT_EQ(std::filesystem::status(platform->ToUtf8(platform->GetTempFolder())).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(ParticleAtlasTest, PicturesThatCannotBeLoadedAreReportedAndChangeNothing) {
    writeTexture("broken.png", "not a picture");
    const std::string garbage = "garbage";
    struct Case {
        const char* name;
        MagicAtlasChange change;
        const char* text;
    };
    const Case cases[] = {
        {"missing file", load(0, 0, 4, 4, "smoke.png"), "TEXTURE WAS NOT LOADED := smoke"},
        {"not a picture", load(0, 0, 4, 4, "broken.png"), "TEXTURE WAS NOT LOADED := broken"},
        {"embedded garbage", load(0, 0, 4, 4, "junk.png", &garbage), "TEXTURE WAS NOT LOADED := junk"},
        {"no name", load(0, 0, 4, 4, nullptr), "TEXTURE WAS NOT LOADED := "},
    };
    MP_Atlas_WRAP atlas(16, 16, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::clearRecordedMessageBoxes();
        atlas.LoadTexture(&c.change);
        ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
        EXPECT_EQ(Platform::recordedMessageBoxes()[0].caption, "ERROR");
        EXPECT_EQ(Platform::recordedMessageBoxes()[0].text, c.text);
        EXPECT_EQ(Platform::recordedMessageBoxes()[0].flags, Platform::kMbOk);
        EXPECT_EQ(at(atlas, 1, 1), 0u);
    }
    atlas.LoadTexture(nullptr);
    atlas.ClearRect(nullptr);

    // A prepared atlas picture that is missing leaves the atlas without a picture.
    MP_Atlas_WRAP missing(64, 64, "sheet.png");
    EXPECT_EQ(missing.GetImage(), nullptr);
    missing.LoadTexture(&cases[0].change);
    writeTexture("sheet.png", solidPicture(8, 4, 0xFFFFFFFFu));
    MP_Atlas_WRAP sheet(64, 64, "sheet.png");
    ASSERT_NE(sheet.GetImage(), nullptr);
    EXPECT_EQ(sheet.GetImage()->GetWidth(), 8);
    EXPECT_EQ(sheet.GetFileName().c_str(), std::string("sheet.png"));
}

TEST_F(ParticleAtlasTest, QuadsBecomeTwoTrianglesWithTheIntensityRulesOfTheBlending) {
    MagicParticleVertices quad{};
    const float corners[4][2] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    for (int i = 0; i < 4; ++i)
        quad.corners[i] = {corners[i][0], corners[i][1], static_cast<float>(i) * 0.25f, 0.5f};
    quad.color = 0xFF804020u; // alpha 255, red 128, green 64, blue 32
    struct Case {
        const char* name;
        bool additive;
        float intensity;
        uint32_t color;
    };
    const Case cases[] = {
        {"normal at half", false, 0.5f, 0x7F804020u},
        {"additive at half", true, 0.5f, 0x7F402010u},
        {"full", true, 1.0f, 0xFF804020u},
        {"above one", false, 3.0f, 0xFF804020u},
        {"below zero", true, -1.0f, 0x00000000u},
        {"not a number", false, std::nanf(""), 0x00804020u},
    };
    MP_Atlas_WRAP atlas(16, 16, nullptr);
    graphics->Translate(5, -3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gParticleTriangleCount = 0;
        atlas.SetBlendMode(c.additive);
        EXPECT_EQ(graphics->GetDrawMode(), c.additive ? 1 : 0);
        atlas.AddParticleQuad(&quad, c.intensity);
        ASSERT_EQ(gParticleTriangleCount, 2);
        const int order[6] = {0, 1, 3, 1, 2, 3};
        for (int i = 0; i < 6; ++i) {
            const Ruba::TexturedVertex& v = gParticleVertexBuffer[i];
            EXPECT_EQ(v.x, corners[order[i]][0] + 5.0f);
            EXPECT_EQ(v.y, corners[order[i]][1] - 3.0f);
            EXPECT_EQ(v.u, static_cast<float>(order[i]) * 0.25f);
            EXPECT_EQ(v.color, c.color);
        }
    }
    gParticleTriangleCount = 0;
}

TEST_F(ParticleAtlasTest, TheSharedBufferIsDrawnWhenFull) {
    MP_Atlas_WRAP atlas(16, 16, nullptr);
    MagicParticleVertices quad{};
    quad.color = 0xFFFFFFFFu;
    for (int i = 0; i < 249; ++i)
        atlas.AddParticleQuad(&quad, 1.0f);
    EXPECT_EQ(gParticleTriangleCount, 498);
    atlas.AddParticleQuad(&quad, 1.0f); // the 250th fills it: drawn at once
    EXPECT_EQ(gParticleTriangleCount, 0);
    atlas.AddParticleQuad(&quad, 1.0f);
    EXPECT_EQ(gParticleTriangleCount, 2);
    atlas.FlushParticles();
    EXPECT_EQ(gParticleTriangleCount, 0);
    atlas.FlushParticles(); // nothing to draw
    // Without a drawing context the triangles are dropped.
    device->SetGraphics(nullptr);
    atlas.AddParticleQuad(&quad, 0.5f);
    atlas.FlushParticles();
    EXPECT_EQ(gParticleTriangleCount, 0);
    atlas.ReleaseTexture();
    EXPECT_EQ(atlas.GetImage(), nullptr);
}

} // namespace
} // namespace particletest
