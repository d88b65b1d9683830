// Emitters drawn through the software device: what Render draws and counts, and a golden
// frame of a small additive effect.
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"

#include <cmath>

#include "framework/particles/MP_Emitter.h"

namespace particletest {
namespace {

// An 8 x 8 white dot whose alpha falls from the middle outwards.
std::string softDot() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const double d = std::hypot(x - 3.5, y - 3.5) / 4.0;
            const int alpha = std::clamp(static_cast<int>(255.0 * (1.0 - d)), 0, 255);
            pixels.push_back(static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu);
        }
    return picture(8, 8, pixels);
}

std::string glowEffect() {
    return "particle-effects 1\n"
           "texture dot.png 8 8 embedded\n" +
           base64(softDot()) +
           "end\n"
           "emitter glow\n"
           "  seed 5\n  duration 2000\n  position 100 75\n"
           "  particle blob\n"
           "    texture dot.png\n    blend additive\n    burst 3\n    life 2000\n"
           "    speed 40\n    direction 0 180\n    size 36\n    color 0 FF8020\n"
           "  end\n"
           "end\n"
           "emitter late\n  prewarm 500\n  duration 2000\n"
           "  particle p\n    texture dot.png\n    rate 10\n  end\n"
           "end\n";
}

class ParticleRenderTest : public ParticleWrapperTest {
protected:
    void SetUp() override {
        ParticleWrapperTest::SetUp();
        writeEffect("glow.ptc", glowEffect());
        manager = loadAll();
        glow = manager->FindEmitterByName("glow");
        ASSERT_NE(glow, nullptr);
        clear();
    }
    // The brightest channel of the back buffer at a point, as one of " .:+#".
    char level(int x, int y) {
        const uint32_t p = pixel(x, y);
        const int v = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
        return " .:+#"[v == 0 ? 0 : v < 64 ? 1 : v < 128 ? 2 : v < 224 ? 3 : 4];
    }
    std::string frame(int x0, int y0, int x1, int y1, int step) {
        std::string out;
        for (int y = y0; y < y1; y += step) {
            for (int x = x0; x < x1; x += step)
                out += level(x, y);
            out += "\n";
        }
        return out;
    }

    MP_Manager* manager = nullptr;
    MP_Emitter* glow = nullptr;
};

TEST_F(ParticleRenderTest, GoldenFrameOfAnAdditiveEffect) {
    glow->SetState(1);
    glow->Update(500.0);
    EXPECT_EQ(glow->Render(1.0f), 3);
    EXPECT_EQ(gParticlesDrawn, 3);
    EXPECT_EQ(graphics->GetDrawMode(), 1);
    const std::string golden = frame(60, 40, 140, 112, 4);
    // Two blobs overlap on the left, where their light adds up to the brightest level; the
    // third stands alone below right.
    EXPECT_EQ("\n" + golden, "\n"
                             "                    \n"
                             "   ........         \n"
                             "   ..::::...        \n"
                             "   .::+++:..        \n"
                             "   .:++++::.        \n"
                             "   .:++++::.        \n"
                             " ..:++#++:..        \n"
                             " ..:+##++:..        \n"
                             " .:++##+:..         \n"
                             " .:+++++:........   \n"
                             " .:++++::..::::...  \n"
                             " ..::+::..::+++:..  \n"
                             " ...:::...:++++::.  \n"
                             "   ..... .:++++::.  \n"
                             "         .::+++:..  \n"
                             "         ..:::::..  \n"
                             "         ........   \n"
                             "           .....    \n");
    EXPECT_EQ(pixel(5, 5), graphicstest::kBlack);
}

TEST_F(ParticleRenderTest, AfterALostDeviceTheRebuiltAtlasDrawsTheSameFrame) {
    // The atlas has been drawn; a restore builds fresh atlases and loads the textures into
    // them again, and the next frame shows the same light.
    glow->SetState(1);
    glow->Update(500.0);
    glow->Render(1.0f);
    const std::string drawnBefore = frame(60, 40, 140, 112, 4);
    ASSERT_NE(drawnBefore.find('#'), std::string::npos);
    MP_Atlas* old = manager->GetAtlas(0);
    manager->RestoreAtlases();
    ASSERT_NE(manager->GetAtlas(0), old);
    clear();
    glow->Render(1.0f);
    EXPECT_EQ(frame(60, 40, 140, 112, 4), drawnBefore);
}

TEST_F(ParticleRenderTest, WhatRenderDrawsAndCounts) {
    // Stopped: nothing.
    EXPECT_EQ(glow->Render(1.0f), 0);
    glow->SetState(1);
    glow->Update(100.0);
    EXPECT_EQ(glow->Render(1.0f), 3);
    EXPECT_GT(drawn().n, 0);
    // At intensity 0 the particles are counted but leave no light.
    clear();
    EXPECT_EQ(glow->Render(0.0f), 3);
    EXPECT_EQ(drawn().n, 0);
    EXPECT_EQ(gParticlesDrawn, 6);

    // The translation of the context moves the particles.
    clear();
    glow->Render(1.0f);
    const graphicstest::Drawn here = drawn();
    clear();
    graphics->Translate(20, 10);
    glow->Render(1.0f);
    const graphicstest::Drawn moved = drawn();
    EXPECT_EQ(moved.x0, here.x0 + 20);
    EXPECT_EQ(moved.y1, here.y1 + 10);

    // An emitter before the start of its interval is not drawn.
    MP_Emitter* late = manager->FindEmitterByName("late");
    late->SetState(1);
    EXPECT_EQ(late->Render(1.0f), 0);
    late->Update(10.0); // restarts through its copy, at 500 ms
    EXPECT_EQ(late->Render(1.0f), 6);
}

TEST_F(ParticleRenderTest, EmittersWithoutAnAtlasDrawNothing) {
    delete gParticleManager;
    Magic_DestroyAll();
    MP_Manager* bare = startManager();
    bare->LoadPtcFile(u"glow.ptc"); // no atlases built
    MP_Emitter* unplaced = bare->FindEmitterByName("glow");
    unplaced->SetState(1);
    unplaced->Update(100.0);
    EXPECT_EQ(unplaced->Render(1.0f), 0);
    EXPECT_EQ(drawn().n, 0);
}

} // namespace
} // namespace particletest
