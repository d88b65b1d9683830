#pragma once
// The real drawing context (on the screen, with no window: nothing reaches a device) with a
// count of pops that found no saved state, and a snapshot of what the tree walk sets up.
#include "framework/graphics/Graphics.h"
#include "framework/math/IntRect.h"

#include <cstddef>

class CountingGraphics : public Ruba::Graphics {
public:
    struct State {
        int translateX = 0;
        int translateY = 0;
        IntRect clip;
    };

    void PopState() override {
        if (GetSavedStateCount() == 0)
            ++mUnbalancedPops;
        Graphics::PopState();
    }

    static State StateOf(const Ruba::Graphics& graphics) {
        return State{static_cast<int>(graphics.GetTranslateX()), static_cast<int>(graphics.GetTranslateY()),
                     graphics.GetClipRect()};
    }
    std::size_t Depth() const { return GetSavedStateCount(); }
    int UnbalancedPops() const { return mUnbalancedPops; }

private:
    int mUnbalancedPops = 0;
};
