// What the widget manager draws: only the dirty top-level widgets, then the overlays asked for
// during the frame in priority order, each at its widget's place with the whole screen to
// draw on; a container with an overlay threshold has the lower overlays drawn before it.
#include <gtest/gtest.h>

#include "ProbeWidget.h"

#include <climits>

#include <string>
#include <vector>

#include "CallLog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::WidgetManager;

namespace {

class Painter : public ProbeWidget {
public:
    Painter(CallLog& log, std::string name, IntRect rect, int overlayPriority = -1)
        : ProbeWidget(log, name, rect), mLog(log), mOverlayPriority(overlayPriority) {}
    void Draw(Ruba::Graphics& graphics) override {
        mLog.Add("draw " + Name() + " at " + Place(graphics));
        if (mOverlayPriority >= 0)
            RequestOverlay(mOverlayPriority);
    }
    void DrawOverlayAt(Ruba::Graphics& graphics, int priority) override {
        const IntRect screen(0, 0, Ruba::GraphicsHost::ApplicationWidth(),
                             Ruba::GraphicsHost::ApplicationHeight());
        mLog.Add("overlay " + Name() + " " + std::to_string(priority) + " at " + Place(graphics) +
                 (graphics.GetClipRect() == screen ? " on the screen" : " clipped"));
    }

private:
    static std::string Place(const Ruba::Graphics& graphics) {
        return std::to_string(static_cast<int>(graphics.GetTranslateX())) + "," +
               std::to_string(static_cast<int>(graphics.GetTranslateY()));
    }
    CallLog& mLog;
    int mOverlayPriority;
};

TEST(WidgetManagerDraw, DirtyWidgetsThenOverlaysInPriorityOrder) {
    CallLog log;
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 300, 200), IntRect(0, 0, 300, 200));
    Painter board(log, "board", IntRect(0, 0, 100, 100), 5);
    Painter inner(log, "inner", IntRect(10, 20, 30, 30), 2);
    Painter side(log, "side", IntRect(150, 0, 50, 50));
    Painter panel(log, "panel", IntRect(200, 100, 80, 80), 0);
    // Overlays below priority 1 go under the panel.
    panel.SetOverlayThreshold(1);
    board.AddWidget(&inner);
    manager.AddWidget(&board);
    manager.AddWidget(&side);
    Ruba::Graphics graphics;
    manager.DrawScreen(graphics);
    log.Clear();

    // Only what changed is drawn again.
    EXPECT_FALSE(manager.DrawScreen(graphics));
    board.Invalidate();
    manager.AddWidget(&panel);
    EXPECT_TRUE(manager.DrawScreen(graphics));
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "draw board at 0,0",
                             "draw inner at 10,20",
                             // panel: the lower overlay (priority 0) is its own, drawn when it asks
                             "draw panel at 200,100",
                             "overlay panel 0 at 200,100 on the screen",
                             "overlay inner 2 at 10,20 on the screen",
                             "overlay board 5 at 0,0 on the screen",
                         }));
    EXPECT_EQ(graphics.GetSavedStateCount(), 0u);
    EXPECT_EQ(manager.GetLowestOverlayPriority(), INT_MAX);
    manager.RemoveAllChildren(false, false);
}

TEST(WidgetManagerDraw, AContainerDrawsTheLowerOverlaysBeforeItself) {
    CallLog log;
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 300, 200), IntRect(0, 0, 300, 200));
    Painter board(log, "board", IntRect(0, 0, 100, 100), 0);
    Painter dialog(log, "dialog", IntRect(50, 50, 100, 100), 3);
    dialog.SetOverlayThreshold(1);
    manager.AddWidget(&board);
    manager.AddWidget(&dialog);
    Ruba::Graphics graphics;
    manager.DrawScreen(graphics);
    // The board's overlay is drawn while the dialog's own draw has moved the origin to the
    // dialog: it still lands at the board's place, not shifted by the dialog's.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"draw board at 0,0", "overlay board 0 at 0,0 on the screen",
                                        "draw dialog at 50,50", "overlay dialog 3 at 50,50 on the screen"}));
    manager.RemoveAllChildren(false, false);
}

} // namespace
