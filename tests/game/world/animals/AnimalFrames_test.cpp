// Golden frames of an animal drawn on the software device: its stay frame where it sits,
// lifted by its kind's draw shift, and the right-hand walk frame mirrored while it walks left.
#include <gtest/gtest.h>

#include "AnimalFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsWindowTest.h"
#include "game/world/animals/CAnimal.h"

namespace animaltest {
namespace {

class AnimalFramesTest : public graphicstest::GraphicsWindowTest, public AnimalWorld {
protected:
    // A 20x20 picture, red on its left half and green on its right (engine layout).
    std::unique_ptr<Ruba::RubaImage> Halves() {
        std::vector<uint32_t> pixels(20 * 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                pixels[static_cast<size_t>(y * 20 + x)] = x < 10 ? 0xFF0000FFu : 0xFF00FF00u;
        auto picture = std::make_unique<Ruba::RubaImage>();
        picture->SetBits(pixels.data(), 20, 20);
        return picture;
    }

    // The frame every 5 pixels: R red, G green, . black, ? anything else.
    std::string Frame() {
        std::string out;
        for (int row = 0; row < graphicstest::kHeight / 5; ++row) {
            for (int col = 0; col < graphicstest::kWidth / 5; ++col) {
                const uint32_t p = pixel(col * 5 + 2, row * 5 + 2);
                out += p == graphicstest::kBlack ? '.'
                       : p == 0xFFFF0000u        ? 'R'
                       : p == 0xFF00FF00u        ? 'G'
                                                 : '?';
            }
            out += '\n';
        }
        return out;
    }

    void DrawOne(CAnimal& animal) {
        clear();
        Ruba::Graphics graphics;
        animal.Draw(graphics);
        graphics.PrepareDraw();
        redraw();
    }
};

TEST_F(AnimalFramesTest, SitsLiftedByItsDrawShiftAndWalksLeftMirrored) {
    auto picture = Halves();
    AddKind("rabbit_summer", 0, 0, 2.0f, 15.0f, 5.0f);
    AddSequence("images/animals/rabbit_summer/stay/stay_", 2, picture.get());
    AddSequence("images/animals/rabbit_summer/walk/walk_right/walk_right_", 10, picture.get());
    gPersonSettings["rabbit_summer"].drawShiftY = 20;
    CWayPoint* a = AddNode(20.0f, 100.0f);
    AddNode(150.0f, 100.0f, {a});
    app.randoms = {0};
    CAnimal animal(level.context, "rabbit_summer", 150.0f, 100.0f);

    // Centred on (150, 80): x 140 to 159, y 70 to 89.
    DrawOne(animal);
    std::string expected;
    for (int r = 0; r < 30; ++r) {
        std::string line(40, '.');
        if (r >= 14 && r <= 17) {
            line[28] = line[29] = 'R';
            line[30] = line[31] = 'G';
        }
        expected += line + '\n';
    }
    EXPECT_EQ(Frame(), expected);

    // Ten updates to the left (20 pixels, on a path resampled to whole pixels): the same
    // picture turned round, about (130, 80).
    level.routes.animalDestination = a;
    ASSERT_TRUE(animal.FleeFromPoint(150.0f, 100.0f));
    for (int i = 0; i < 10; ++i)
        animal.Update();
    ASSERT_EQ(animal.GetMirror(), -1.0f);
    EXPECT_NEAR(animal.GetX(), 130.0f, 1.5f);
    DrawOne(animal);
    expected.clear();
    for (int r = 0; r < 30; ++r) {
        std::string line(40, '.');
        if (r >= 14 && r <= 17) {
            line[24] = line[25] = 'G';
            line[26] = line[27] = 'R';
        }
        expected += line + '\n';
    }
    EXPECT_EQ(Frame(), expected);
}

} // namespace
} // namespace animaltest
