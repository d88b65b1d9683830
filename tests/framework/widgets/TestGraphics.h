#pragma once
// A drawing context for the widget tree tests: keeps the translation and clip the way the
// real context does (the clip is intersected in translated coordinates and does not move
// with later translations) and counts unbalanced pushes and pops.
#include "framework/math/IntRect.h"
#include "framework/widgets/TreeGraphics.h"

#include <cstddef>
#include <vector>

namespace Ruba {

class Graphics : public TreeGraphics {
public:
    struct State {
        int translateX = 0;
        int translateY = 0;
        IntRect clip{0, 0, 1024, 768};
    };

    void PushState() override { mSaved.push_back(mState); }
    void PopState() override;
    void Translate(int dx, int dy) override {
        mState.translateX += dx;
        mState.translateY += dy;
    }
    void ClipRect(int x, int y, int width, int height) override;

    const State& Current() const { return mState; }
    std::size_t Depth() const { return mSaved.size(); }
    int UnbalancedPops() const { return mUnbalancedPops; }

private:
    State mState;
    std::vector<State> mSaved;
    int mUnbalancedPops = 0;
};

} // namespace Ruba
