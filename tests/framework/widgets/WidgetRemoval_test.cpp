// A widget that leaves the tree, or is deleted while still in it, in any of the states the
// manager keeps (under the pointer, holding the pressed buttons, focused, modal, saved in a
// modal layer, in the dialog map, with an overlay request) leaves no pointer to it behind:
// every later input and frame only meets live widgets. Run under ASan to be meaningful.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "CallLog.h"
#include "ProbeWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::WidgetManager;

namespace {

// A victim at (100, 100, 50, 50), on top of a background covering the screen, optionally
// inside a parent of its own.
struct RemovalScene {
    // The background goes in first, so a widget added later lies above it, and it is there to meet
    // the pointer once the victim is gone.
    RemovalScene() {
        manager.SetScreenArea(IntRect(0, 0, 400, 300), IntRect(0, 0, 400, 300));
        manager.AddWidget(&background);
    }
    // Members are destroyed in reverse order, so the background would go before the manager that
    // still lists it; emptying the tree first avoids that.
    ~RemovalScene() { manager.RemoveAllChildren(false, false); }

    // The argument may point to a widget already deleted, so it is only compared with the
    // manager's pointers and never followed.
    void ExpectNothingLeft(const Ruba::WidgetContainer* gone) {
        EXPECT_NE(manager.GetOverWidget(), gone);
        EXPECT_NE(manager.GetPressedWidget(), gone);
        EXPECT_NE(manager.GetFocusWidget(), gone);
        EXPECT_NE(manager.GetModalWidget(), gone);
        // Two of the states push a layer with mask 0x30, so depth and mask are back at zero only
        // if losing the widget also dropped its layer.
        EXPECT_EQ(manager.GetModalDepth(), 0u);
        EXPECT_EQ(manager.GetBelowModalRemoveMask(), 0u);
        // Input and frames afterwards only reach live widgets.
        manager.HandleMouseMove(120, 120);
        // Both points, (120, 120) and (130, 130), lie in the area from 100 to 149 that the victim
        // covered, so a pointer kept for hovering or pressing would be used here.
        manager.HandleMouseDown(120, 120, 1);
        manager.HandleMouseMove(130, 130);
        manager.HandleMouseUp(130, 130, 1);
        manager.HandleKeyDown(25);
        manager.HandleKeyChar('a');
        manager.HandleKeyUp(25);
        manager.HandleMouseWheel(1);
        manager.UpdateFrame();
        manager.UpdateFrameF(0.5f);
    }

    // Declared before the background, which is built with a reference to it, so the log outlives
    // the widget that writes to it.
    CallLog log;
    WidgetManager manager{nullptr};
    ProbeWidget background{log, "background", IntRect(0, 0, 400, 300)};
};

// One way to tie the manager to the victim. The function runs after the victim is in the tree, on
// a fresh scene each time.
struct State {
    const char* name;
    std::function<void(RemovalScene&, ProbeWidget&)> enter;
};

const State kStates[] = {
    {"hovered", [](RemovalScene& s, ProbeWidget&) { s.manager.HandleMouseMove(110, 110); }},
    {"captured",
     [](RemovalScene& s, ProbeWidget&) {
         // Codes 1 and -1 stand for two different buttons, 0 and 1, so two presses are held at
         // once.
         s.manager.HandleMouseDown(110, 110, 1);
         s.manager.HandleMouseDown(110, 110, -1);
         // The pointer ends outside the victim with both buttons still held, so here the press
         // ties the manager to it, not the pointer's place.
         s.manager.HandleMouseMove(300, 250);
     }},
    {"focused", [](RemovalScene& s, ProbeWidget& v) { s.manager.SetFocus(&v); }},
    {"modal",
     [](RemovalScene& s, ProbeWidget& v) {
         // Focus goes to another widget first, so the layer pushed next has a focus to save and to
         // give back when the victim goes.
         s.manager.SetFocus(&s.background);
         s.manager.PushModal(&v, 0, 0x30);
     }},
    {"all at once",
     [](RemovalScene& s, ProbeWidget& v) {
         // The layer comes before the focus: pushing with 0x30 puts the current focus away, so a
         // focus set earlier would not stay on the victim.
         s.manager.PushModal(&v, 0, 0x30);
         s.manager.SetFocus(&v);
         s.manager.HandleMouseMove(110, 110);
         s.manager.HandleMouseDown(110, 110, 1);
     }},
};

// Covers the ordinary path, RemoveWidget first and deletion after it. In the nested runs only the
// parent is removed, so the manager has to clear what it holds on a descendant too.
TEST(WidgetRemoval, ARemovedWidgetLeavesNoPointerBehind) {
    for (const State& state : kStates) {
        for (bool nested : {false, true}) {
            SCOPED_TRACE(std::string(state.name) + (nested ? ", inside a parent" : ""));
            RemovalScene scene;
            auto parent = std::make_unique<ProbeWidget>(scene.log, "parent", IntRect(100, 100, 50, 50));
            // A child's place is relative to its parent: (0, 0) inside a parent at (100, 100) is
            // the same spot on the screen, so the states' point (110, 110) hits the victim in both
            // runs.
            auto victim = std::make_unique<ProbeWidget>(
                scene.log, "victim", nested ? IntRect(0, 0, 50, 50) : IntRect(100, 100, 50, 50));
            if (nested) {
                parent->SetMouseVisible(false);
                parent->AddWidget(victim.get());
                scene.manager.AddWidget(parent.get());
            } else {
                scene.manager.AddWidget(victim.get());
            }
            state.enter(scene, *victim);
            scene.log.Clear();
            if (nested)
                scene.manager.RemoveWidget(parent.get());
            else
                scene.manager.RemoveWidget(victim.get());
            // Asked while the victim is still alive, because the removal itself must reset these,
            // not the destructor.
            EXPECT_EQ(victim->GetManager(), nullptr);
            EXPECT_FALSE(victim->IsOver());
            EXPECT_FALSE(victim->IsDown());
            EXPECT_FALSE(victim->HasFocus());
            // The address is taken before the deletion. Deleting ahead of the input below turns a
            // forgotten pointer into a use of freed memory, which ASan reports.
            const Ruba::WidgetContainer* gone = victim.get();
            victim.reset();
            parent.reset();
            scene.ExpectNothingLeft(gone);
        }
    }
}

// Nobody calls RemoveWidget here, so the destructors alone must undo the links to the parent, the
// children and the manager.
TEST(WidgetRemoval, AWidgetDeletedWhileStillInTheTreeIsForgottenQuietly) {
    for (const State& state : kStates) {
        for (bool deleteParent : {false, true}) {
            SCOPED_TRACE(std::string(state.name) + (deleteParent ? ", its parent deleted" : ""));
            RemovalScene scene;
            auto parent = std::make_unique<ProbeWidget>(scene.log, "parent", IntRect(100, 100, 50, 50));
            auto victim = std::make_unique<ProbeWidget>(scene.log, "victim", IntRect(0, 0, 50, 50));
            parent->SetMouseVisible(false);
            parent->AddWidget(victim.get());
            scene.manager.AddWidget(parent.get());
            state.enter(scene, *victim);
            // Drops the calls made while entering the state, so the check below sees only what the
            // deletion caused.
            scene.log.Clear();
            const Ruba::WidgetContainer* gone = victim.get();
            if (deleteParent) {
                // A parent does not own its children: the victim survives, detached, and is
                // deleted separately.
                parent.reset();
                EXPECT_EQ(victim->GetManager(), nullptr) << "left behind outside the tree";
                EXPECT_EQ(victim->GetParent(), nullptr);
                victim.reset();
            } else {
                victim.reset();
                EXPECT_TRUE(parent->GetChildren().empty());
            }
            // When the parent is deleted the victim is still a whole object, so a notification
            // sent to it would show up in the log under its name.
            for (const std::string& call : scene.log.calls)
                EXPECT_EQ(call.find("victim"), std::string::npos)
                    << call << ": the deleted widget is told nothing";
            scene.ExpectNothingLeft(gone);
        }
    }
}

TEST(WidgetRemoval, AWidgetSavedInAModalLayerIsForgotten) {
    RemovalScene scene;
    auto saved = std::make_unique<ProbeWidget>(scene.log, "saved", IntRect(10, 10, 10, 10));
    ProbeWidget modal(scene.log, "modal", IntRect(200, 200, 50, 50));
    scene.manager.AddWidget(saved.get());
    scene.manager.SetFocus(saved.get());
    scene.manager.AddWidget(&modal);
    scene.manager.PushModal(&modal, 0, 0x30);
    // The modal layer has taken the focus over, so from here the layer's saved entry is what could
    // bring the deleted widget back.
    EXPECT_EQ(scene.manager.GetFocusWidget(), nullptr);
    const Ruba::WidgetContainer* gone = saved.get();
    saved.reset();
    scene.manager.PopModal(&modal);
    EXPECT_EQ(scene.manager.GetFocusWidget(), nullptr) << "the saved focus is gone, not restored";
    scene.manager.RemoveWidget(&modal);
    scene.ExpectNothingLeft(gone);
}

// The dialog is known to the manager in several ways at once: by its number in the map, as a modal
// layer, and through a pressed button of its own.
TEST(WidgetRemoval, ADialogDeletedWithoutRemovalLeavesTheMapAndTheModalStack) {
    RemovalScene scene;
    auto dialog = std::make_unique<Ruba::Dialog>(nullptr, nullptr, 3, true, u"", u"", u"", 2);
    dialog->Resize(100, 100, 200, 100);
    scene.manager.AddDialog(3, dialog.get());
    ASSERT_EQ(scene.manager.GetDialog(3), dialog.get());
    // Press one of its buttons, then delete the whole dialog.
    Ruba::Widget* button = dialog->GetButton1();
    const IntRect bounds = button->GetBounds();
    // One pixel in from the button's corner. The bounds go to the manager unconverted, so they
    // must already be in its coordinates.
    scene.manager.HandleMouseDown(bounds.x + 1, bounds.y + 1, 1);
    EXPECT_EQ(scene.manager.GetPressedWidget(), button);
    dialog.reset();
    EXPECT_EQ(scene.manager.GetDialog(3), nullptr);
    EXPECT_EQ(scene.manager.GetDialogCount(), 0);
    scene.ExpectNothingLeft(button);
}

TEST(WidgetRemoval, AnOverlayOfARemovedWidgetIsNotDrawn) {
    class Overlayer : public ProbeWidget {
    public:
        using ProbeWidget::ProbeWidget;
        void Draw(Ruba::Graphics&) override {
            // The request comes before the hook, so the second widget's own request is already
            // waiting when it removes the first.
            RequestOverlay(0);
            if (onDraw)
                onDraw();
        }
        void DrawOverlay(Ruba::Graphics&) override { ++overlays; }
        std::function<void()> onDraw;
        int overlays = 0;
    };
    RemovalScene scene;
    Overlayer first(scene.log, "first", IntRect(0, 0, 10, 10));
    Overlayer second(scene.log, "second", IntRect(20, 0, 10, 10));
    scene.manager.AddWidget(&first);
    scene.manager.AddWidget(&second);
    // The second one, drawn after the first asked for its overlay, takes the first away.
    second.onDraw = [&] { scene.manager.RemoveWidget(&first); };
    Ruba::Graphics graphics;
    // The first widget draws and asks for an overlay, the second asks too and removes the first,
    // then the overlays run: 0 for the first, 1 for the second.
    scene.manager.DrawScreen(graphics);
    EXPECT_EQ(first.overlays, 0);
    EXPECT_EQ(second.overlays, 1);
    // INT_MAX means that no request is waiting; a lower value would be left over from this frame.
    EXPECT_EQ(scene.manager.GetLowestOverlayPriority(), INT_MAX);
    // Removing a widget in the middle of drawing must not leave a saved graphics state unrestored.
    EXPECT_EQ(graphics.GetSavedStateCount(), 0u);
}

} // namespace
