// A scene read from a board file made here, updated on the virtual clock and drawn to the
// software device, layer by layer as a board draws, then its depth-sorted entries: the
// golden frame at its start and 30 updates later.
#include <gtest/gtest.h>

#include "SceneFixture.h"

#include <algorithm>
#include <array>
#include <map>

#include "framework/graphics/GraphicsWindowTest.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/route/CDrawWayPoint.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace scenetest {
namespace {

using Ruba::CDrawableObject;

// The palette of the pictures, one letter each; '.' is black.
const std::map<char, uint32_t> kPalette = {{'K', 0xFF000080u}, {'R', 0xFFFF0000u}, {'Y', 0xFFFFFF00u},
                                           {'C', 0xFF00FFFFu}, {'G', 0xFF00FF00u}, {'W', 0xFFFFFFFFu},
                                           {'M', 0xFFFF00FFu}};

class SceneDrawingTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        world.AddImage("images/scene/back", 200, 150, kPalette.at('K'));
        world.AddImage("images/scene/white", 40, 20, kPalette.at('W'));
        // Two cells side by side, a quarter second each.
        CImageEntry& cells = world.AddImage("images/scene/cells", 40, 20, kPalette.at('Y'), 1, 2, 0.25f);
        std::vector<uint32_t> pixels(40 * 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[static_cast<size_t>(y * 40 + x)] = x < 20 ? 0xFF00FFFFu : 0xFFFFFF00u; // engine layout
        cells.image->SetBits(pixels.data(), 40, 20);
        world.AddImage("images/scene/green", 20, 20, kPalette.at('G'));
        world.AddImage("images/scene/dot", 10, 10, kPalette.at('W'));
        world.AddImage("images/scene/magenta", 10, 10, kPalette.at('M'));
        world.AddImage("images/hud/way", 10, 10, kPalette.at('W'));
        world.AddImage("images/scene/red", 40, 20, kPalette.at('R'));
    }

    // Objects read from the elements, each drawn in its layer over the background's dark blue.
    void LoadObjects(const std::vector<std::string>& elements) {
        objects.clear();
        objects.push_back(world.FromXml(R"(image="images/scene/back" pos="0 0" render_queue="0")"));
        for (const std::string& element : elements)
            objects.push_back(world.FromXml(element));
    }
    void DrawObjects() {
        clear();
        Ruba::Graphics graphics;
        for (int layer = 0; layer <= 2; ++layer)
            for (auto& object : objects)
                object->DrawFrame(graphics, layer, &world.board, 1.0f);
        graphics.PrepareDraw();
        redraw();
    }
    // The channels of a pixel, 0..255 each.
    std::array<int, 3> Channels(int x, int y) {
        const uint32_t p = pixel(x, y);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

    // The scene's board file: objects in file order, each with its layer.
    void LoadScene() {
        // 20 pixels in fractions of the 1024-pixel scene, exactly.
        // Scenes name their animations inside the data folder, the current one.
        const testsupport::CurrentFolder here(folder.path());
        const std::string slide = "slide.anm";
        folder.write(slide, "1\n10\n0 0\n0.01953125 0\n");
        const std::string xml = "<Board>"
                                "<Object image=\"images/scene/back.png\" pos=\"0 0\" render_queue=\"0\"/>"
                                "<Object image=\"images/scene/white\" pos=\"20 20\" color=\"255 0 0 255\"/>"
                                "<Object image=\"images/scene/cells\" pos=\"100 20\"/>"
                                "<Object image=\"images/scene/green\" pos=\"150 20\"/>"
                                "<Object image=\"images/scene/dot\" pos=\"20 100\" render_queue=\"2\"/>"
                                "<Object image=\"images/scene/magenta\" pos=\"150 100\" animation=\"" +
                                slide +
                                "\" animation_looped=\"0\"/>"
                                "<Object image=\"images/scene/dot\" pos=\"60 100\"/>"
                                "</Board>";
        std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
        ASSERT_NE(root, nullptr);
        for (const auto& child : root->children) {
            auto object = std::make_unique<CDrawableObject>("", &world.board);
            object->LoadFromXml(*child);
            objects.push_back(std::move(object));
        }
        ASSERT_EQ(objects.size(), 7u);
        objects[3]->Fade().StartOut(10.0f, 0.0f);
        objects[4]->Move().MoveTo(125.0f, 105.0f, 4.0f, 0.0f);
        objects[6]->SetHidden(true); // drawn only through its depth-sorted entry
        sorted = std::make_unique<CSortedObject>(objects[6].get());
        dot = std::make_unique<CDrawWayPoint>(185.0f, 105.0f, world.app.entries["images\\hud\\way"].image);
        dot->alpha = 1.0f;
    }

    void Update(int updates) {
        for (int i = 0; i < updates; ++i)
            for (auto& object : objects)
                object->Update(false);
    }

    // Layers 0 to 2 in file order, then the depth-sorted entries.
    void DrawScene() {
        clear();
        Ruba::Graphics graphics;
        for (int layer = 0; layer <= 2; ++layer)
            for (auto& object : objects)
                object->DrawFrame(graphics, layer, &world.board, 1.0f);
        std::vector<CDrawableDummy*> entries = {dot.get(), sorted.get()};
        std::stable_sort(entries.begin(), entries.end(), CompareSortY);
        for (CDrawableDummy* entry : entries)
            entry->Draw(graphics);
        graphics.PrepareDraw();
        redraw();
    }

    // The frame sampled at the middle of every 10-pixel square, as palette letters.
    std::string Frame() {
        std::string out;
        for (int row = 0; row < graphicstest::kHeight / 10; ++row) {
            for (int col = 0; col < graphicstest::kWidth / 10; ++col) {
                const uint32_t p = pixel(col * 10 + 5, row * 10 + 5);
                char letter = p == graphicstest::kBlack ? '.' : '?';
                for (const auto& [c, argb] : kPalette)
                    if (argb == p)
                        letter = c;
                out += letter;
            }
            out += '\n';
        }
        return out;
    }

    SceneWorld world;
    testsupport::TempFolder folder;
    std::vector<std::unique_ptr<CDrawableObject>> objects;
    std::unique_ptr<CSortedObject> sorted;
    std::unique_ptr<CDrawWayPoint> dot;
};

TEST_F(SceneDrawingTest, GoldenFramesAtTheStartAndThirtyUpdatesLater) {
    LoadScene();
    DrawScene();
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKRRRRKKKKYYKKKGGKKK\n"
                       "KKRRRRKKKKYYKKKGGKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKWKKKWKKKKKKKKMKKWK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");

    // The green square has faded out and is gone, the dot has moved 100 pixels, the cells
    // show their second cell and the animation has slid its object 20 pixels.
    Update(30);
    DrawScene();
    EXPECT_FALSE(objects[3]->IsAlive());
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKRRRRKKKKCCKKKKKKKK\n"
                       "KKRRRRKKKKCCKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKWKKKKKWKKKKMWK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");
}

TEST_F(SceneDrawingTest, HalfFadedObjectBlendsOverTheBackground) {
    LoadScene();
    objects[1]->SetAlpha(128.0f);
    DrawScene();
    const uint32_t blended = pixel(25, 25);
    // Red at 128/255 over dark blue (0, 0, 128).
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 64, 2);
}

// An element's colour tints the picture, held to each channel's range, and its fourth word is
// the alpha; a shorter list keeps the other channels; "additive" (exactly) adds the picture to
// what lies below; a keyframe animation's alpha fades it too.
TEST_F(SceneDrawingTest, ColourAlphaBlendModeAndAnimationAlphaShowInTheDrawnPicture) {
    const testsupport::CurrentFolder here(folder.path());
    folder.write("still.anm", "1\n10\n0 0 0 1 1 0.5\n0 0 0 1 1 1\n");
    LoadObjects({R"(image="images/scene/white" pos="0 0" color="10 20 300 128")",
                 R"(image="images/scene/white" pos="50 0" color="10 20")",
                 R"(image="images/scene/white" pos="100 0" color="")",
                 R"(image="images/scene/red" pos="0 50" blend_mode="additive")",
                 R"(image="images/scene/red" pos="50 50" blend_mode="ADDITIVE")",
                 R"(image="images/scene/white" pos="100 50" animation="still.anm")"});
    DrawObjects();
    const struct {
        int x, y;
        std::array<int, 3> rgb;
        const char* what;
    } cases[] = {
        {20, 10, {5, 10, 192}, "(10, 20, 255) at 128/255 over (0, 0, 128)"},
        {70, 10, {10, 20, 255}, "blue kept"},
        {120, 10, {255, 255, 255}, "an empty colour keeps white"},
        {20, 60, {255, 0, 128}, "red added to the background"},
        {70, 60, {255, 0, 0}, "the mode's name is exact"},
        {120, 60, {63, 63, 160}, "the animation's half alpha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<int, 3> got = Channels(c.x, c.y);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[static_cast<size_t>(i)], c.rgb[static_cast<size_t>(i)], 2) << "channel " << i;
    }
}

// A changed image keeps the old one on top while that fades by 6 an update; the "_over"
// picture comes up by 10 an update while the pointer rests on the object and goes again after.
TEST_F(SceneDrawingTest, TheOldImageFadesOffTheNewOneAndTheHoverPictureComesAndGoes) {
    world.AddImage("images/scene/white_over", 40, 20, kPalette.at('M'));
    LoadObjects({R"(image="images/scene/white" pos="0 0")"});
    CDrawableObject& object = *objects[1];
    object.ChangeImage("green", 0.0f, true, false);
    DrawObjects();
    EXPECT_EQ(pixel(15, 5), kPalette.at('W')) << "the old image, still whole";
    Update(42);
    DrawObjects();
    EXPECT_NE(pixel(15, 5), kPalette.at('G')) << "a last trace of the old image";
    Update(1);
    DrawObjects();
    EXPECT_EQ(pixel(15, 5), kPalette.at('G'));

    LoadObjects({R"(image="images/scene/white" pos="0 0")"});
    objects[1]->Hover().LoadImage();
    for (int i = 0; i < 26; ++i)
        objects[1]->Update(true);
    DrawObjects();
    EXPECT_EQ(pixel(15, 5), kPalette.at('M'));
    for (int i = 0; i < 25; ++i)
        objects[1]->Update(false);
    DrawObjects();
    EXPECT_NE(pixel(15, 5), kPalette.at('W'));
    objects[1]->Update(false);
    DrawObjects();
    EXPECT_EQ(pixel(15, 5), kPalette.at('W'));
}

} // namespace
} // namespace scenetest
