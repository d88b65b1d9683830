// A resource producer drawn to the software device: its scene at the level object's place,
// highlighted while hovered, hidden while inactive, and the queue icon at its anchor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/GraphicsWindowTest.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/world/producers/CResourceProducer.h"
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

} // namespace
} // namespace producertest
