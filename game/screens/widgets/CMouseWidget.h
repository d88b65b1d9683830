#pragma once
// The game's own mouse cursors: the widget that draws the cursor image of the application's
// cursor kind (pointer, tools, fishing rod, money, revolver, research point) centred on the
// pointer, above everything else of the frame. Switching kinds cross-fades the old and the new
// image over about a third of a second, and a mouse press shows the kind's pressed image for
// 0.1 s (the application starts that timer on every press).
//
// The application makes exactly one at its first board switch and keeps it to the end. The
// widget takes no mouse input, so it never steals clicks from what lies under it; its own
// position and size play no part.
#include <array>
#include <cstdint>

#include "framework/widgets/Widget.h"

namespace Ruba {
class RubaAppBase;
class RubaImage;
} // namespace Ruba

class CMouseWidget : public Ruba::Widget {
public:
    // Cursor kinds the application keeps an image slot for.
    static constexpr int kKindCount = 19;
    // Change of a kind's opacity per second while it fades in or out.
    static constexpr float kFadeSpeed = 3.0f;
    // The overlay priority: after the whole widget tree, above boards and dialogs.
    static constexpr int kOverlayPriority = 8;

    // The application whose cursor mode, custom-cursor switch and cursor images it shows;
    // null stands for the game application (gApp).
    explicit CMouseWidget(Ruba::RubaAppBase* application = nullptr);

    void Update() override;
    void Draw(Ruba::Graphics& graphics) override;
    void DrawOverlay(Ruba::Graphics& graphics) override;

    float GetKindAlpha(int kind) const;

private:
    Ruba::RubaAppBase* Application() const;
    // The image the kind shows now: its pressed image during a press, else its own.
    Ruba::RubaImage* ShownImage(int kind) const;

    Ruba::RubaAppBase* mApplication;
    std::array<float, kKindCount> mAlphas{};
    // The hash of what the last update asked to be drawn.
    bool mDrawnKnown = false;
    uint32_t mDrawn = 0;
};
