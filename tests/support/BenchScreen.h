#pragma once
// A game window on the software Direct3D 9 device for benchmarks that draw the way the game
// does: made once per program (SDL's dummy video driver, as the test command sets it) and
// kept until the program ends.
#include <memory>

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"

namespace benchsupport {

inline ZWindow* screen(int width = 1024, int height = 768) {
    static std::unique_ptr<ZWindow> window = [&] {
        std::unique_ptr<ZWindow> w(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
        if (w) {
            w->setMinimumRequirements(512, 0, 1);
            if (!w->createGameWindow(width, height, 32, true, "bench", 0, false))
                w.reset();
        }
        if (w) {
            w->setClearColor(0, 0, 0, 1);
            w->setWorldView(0, 0, 0, 1, true);
        }
        return w;
    }();
    return window.get();
}

} // namespace benchsupport
