// The particles of a busy scene drawn through the software device in a 1024 x 768 game
// window: 20 emitters with 10,000 live particles between them, moved on by a 60 Hz frame and
// drawn with their atlas through the drawing context, the way the game draws its effects.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"
#include "platform/system/FileSystem.h"
#include "support/TempFolder.h"

namespace {

// Times one frame of 20 running effects. busyEffect() and softDot() make an effect file and its
// picture, which the benchmark writes into a temporary folder and makes current before the manager
// loads. The emitters are moved into the window, started and warmed up outside the timed loop;
// each timed frame updates them, renders them and flips the window. The manager is deleted while
// the device and the drawing context still live, and the window goes last.
std::string busyEffect() {
    std::string text = "particle-effects 1\ntexture dot.png 16 16\n";
    // Each emitter has two particle kinds with 250 births a second and a life of 1000 ms, so it
    // holds about 500 and all 20 about 10,000. They stand 40 apart, from x = -400 to -400 + 40 *
    // 19 = 360.
    for (int i = 0; i < 20; ++i)
        text +=
            "emitter e" + std::to_string(i) + "\n loop yes\n shape circle 40\n position " +
            std::to_string(-400 + 40 * i) +
            " 0\n"
            " particle smoke\n  texture dot.png\n  rate 250\n  life 1000 0\n  speed 40 20\n  direction 90 "
            "40\n"
            "  size 12 4\n  size-curve 0 0.5, 1 2\n  spin 30 30\n  gravity 0 -10\n"
            "  color 0 808080, 1 404040\n  alpha 0 0, 0.2 0.6, 1 0\n end\n"
            " particle spark\n  texture dot.png\n  blend additive\n  rate 250\n  life 1000 0\n  speed 80 30\n"
            "  direction 90 60\n  size 4 1\n  gravity 0 60\n  color 0 FFE080, 1 FF4000\n  alpha 0 1, 1 0\n "
            "end\n"
            "end\n";
    return text;
}

std::string softDot() {
    auto pixels = std::make_unique<uint32_t[]>(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Alpha falls with the squared distance from (8, 8), from 255 there to 255 - 61 * 4 =
            // 11 at an offset of (5, 6). At 64 the formula would give -1, which shifts to full
            // alpha, hence the cut to 0.
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            pixels[static_cast<size_t>(y * 16 + x)] =
                static_cast<uint32_t>(d < 64 ? 255 - d * 4 : 0) << 24 | 0xFFFFFFu;
        }
    ZImage image;
    image.setPixels(16, 16, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    image.encode(ZImage::kPng, bytes, size, 100);
    // The length is passed because PNG data holds zero bytes.
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

void drawFrameOf10000Particles(benchmark::State& state) {
    testsupport::TempFolder folder;
    folder.write("particles/busy.ptc", busyEffect());
    folder.write("images/particles/dot.png", softDot());
    const std::string saved = Platform::currentFolder();
    Platform::setCurrentFolder(folder.path());

    std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
    window->setMinimumRequirements(512, 0, 1);
    if (!window->createGameWindow(1024, 768, 32, true, "particles", 0, false)) {
        state.SkipWithError("no window");
        return;
    }
    {
        MP_Device_WRAP device(1024, 768, nullptr);
        Ruba::Graphics graphics;
        device.SetGraphics(&graphics);
        MP_Manager* manager = MP_Manager::GetInstance();
        manager->Initialize(new MP_Platform_WINDOWS(folder.path()), 1, MAGIC_LOOP_AS_EFFECT, 2, 1024, 1024, 1,
                            1.0f, 0.1f, true);
        manager->LoadAllPtcFiles();
        manager->CloseFiles();
        std::vector<MP_Emitter*> emitters;
        for (int h = manager->GetFirstEmitterHandle(); h != 0; h = manager->GetNextEmitterHandle(h)) {
            MP_Emitter* emitter = manager->GetEmitterByHandle(h);
            ParticlePosition at;
            emitter->GetPosition(at);
            // The file sets the row around the origin; adding half the window size makes x run
            // from 112 to 872 at y = 384.
            emitter->SetPosition({at.x + 512.0f, at.y + 384.0f, 0.0f});
            emitter->SetState(1);
            // Twice the particle life, so births and deaths balance before timing starts. The
            // state is set first because a stopped emitter ignores updates.
            emitter->Update(2000.0);
            emitters.push_back(emitter);
        }
        int live = 0;
        for (MP_Emitter* emitter : emitters)
            live += Magic_GetParticleCount(emitter->GetHandle());

        for (auto _ : state) {
            window->setWorldView(0, 0, 0, 1, true);
            // A fixed step gives every iteration the same stretch of effect time, however long the
            // real frame took.
            manager->UpdateEmitters(1000.0 / 60.0);
            // Render() adds to this count, so it is cleared each frame and holds the last frame's
            // total after the loop.
            gParticlesDrawn = 0;
            for (MP_Emitter* emitter : emitters)
                emitter->Render(1.0f);
            graphics.PrepareDraw();
            window->flipBackBuffer(false);
        }
        state.counters["particles"] = live;
        state.counters["drawn"] = gParticlesDrawn;
        delete manager;
    }
    window.reset();
    Platform::setCurrentFolder(saved);
}
BENCHMARK(drawFrameOf10000Particles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
