/*
 * Checks the walks a widget container makes over its children: update, fractional update, draw and
 * the tree-change notice. Widgets and manager write to one shared CallLog, and the tests compare
 * the names logged under a prefix with an expected list, which fixes both who is reached and in
 * what order. Row changes the child list from a hook inside a running walk, while MaskTree holds a
 * fixed nested tree for the mask and dirty-flag tests. The log grows across walks, so it is
 * cleared wherever a later check must see one walk alone.
 */
#include "RecordingWidget.h"
#include "TestManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using Names_t = std::vector<std::string>;

// Picks two things that must match: which hook SetHook fills and which manager call Run makes.
enum class Walk { Update, Fraction, Draw };

// A manager with top-level children a, b, c, d (each 10x10, side by side), owned here so that
// a hook can delete one in the middle of a walk.
struct Row {
    // Must stay ahead of the manager, because members are initialised in declaration order and the
    // manager is built from the log.
    CallLog log;
    TestManager manager{log};
    CountingGraphics graphics;
    // Taking a widget out of the manager leaves it alive here, so a hook can detach b and still
    // look it up by name. Only erasing the entry ends its life.
    std::map<std::string, std::unique_ptr<RecordingWidget>> owned;

    Row() {
        for (const char* name : {"a", "b", "c", "d"})
            manager.AddWidget(Make(name));
    }
    RecordingWidget* Make(const std::string& name) {
        // The size is read before the new entry goes in, so a to d land at x = 0, 20, 40 and 60,
        // and a later e at 80. Names must be new, since reusing one would delete the widget
        // already stored under it.
        int x = 20 * static_cast<int>(owned.size());
        owned[name] = std::make_unique<RecordingWidget>(log, name, IntRect(x, 0, 10, 10));
        return owned[name].get();
    }
    // Throws std::out_of_range for a name that was never made or is already erased, rather than
    // adding an empty entry as the map's own operator[] would.
    RecordingWidget* operator[](const std::string& name) { return owned.at(name).get(); }
    void RemoveAndDelete(const std::string& name) {
        // Comes before the erase, so that the manager drops its pointer while the widget still
        // exists.
        manager.RemoveWidget(owned.at(name).get());
        owned.erase(name);
    }
    void SetHook(Walk walk, const std::string& name, std::function<void()> hook) {
        // Works for a widget that is detached from the manager, as long as it is still in owned.
        // Only the hook of the chosen walk is replaced, and passing nullptr empties it.
        RecordingWidget* w = owned.at(name).get();
        (walk == Walk::Update ? w->onUpdate : walk == Walk::Fraction ? w->onFraction : w->onDraw) = hook;
    }
    Names_t Run(Walk walk) {
        // Without this a second Run on the same Row would also return the names from the first.
        log.Clear();
        switch (walk) {
        case Walk::Update:
            manager.Tick();
            return log.With("update ");
        case Walk::Fraction:
            manager.Fraction(0.5f);
            return log.With("fraction ");
        case Walk::Draw:
            manager.DrawAll(graphics);
            return log.With("draw ");
        }
        // Not reached for the three enumerators, which each return from the switch.
        return {};
    }
};

// Runs every case under all three walks. No case deletes b itself: b holds the std::function that
// is executing, and the second run looks b up again to empty its hook.
TEST(WidgetContainerWalks, ChangesDuringAWalkTable) {
    // The hook runs inside b's update, fractional update or draw. `once` is what an update
    // walk reaches (a container updates at most once per manager update); `reached` is what
    // the fractional-update and draw walks reach.
    struct Case {
        const char* name;
        std::function<void(Row&)> hook;
        // Differs from reached only where a child already visited moves ahead of the walk. When b
        // raises itself, the walk meets it again after d: an update walk skips it there, giving a,
        // b, c, d, while the other two give a, b, c, d, b.
        Names_t once;
        Names_t reached;
        Names_t after; // the order of the children after the walk
    };
    const Case cases[] = {
        {"nothing changes", [](Row&) {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"the running child removes itself",
         [](Row& r) { r.manager.RemoveWidget(r["b"]); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"the previous child is removed and deleted",
         [](Row& r) { r.RemoveAndDelete("a"); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"},
         {"b", "c", "d"}},
        {"the next child is removed and deleted",
         [](Row& r) { r.RemoveAndDelete("c"); },
         {"a", "b", "d"},
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"the running child removes itself and the next one",
         [](Row& r) {
             // Here both the child the walk stands on and the one after it leave the list, so the
             // walk has to find d with neither neighbour left to lead it there.
             r.manager.RemoveWidget(r["b"]);
             r.RemoveAndDelete("c");
         },
         {"a", "b", "d"},
         {"a", "b", "d"},
         {"a", "d"}},
        {"every child is removed",
         [](Row& r) { r.manager.RemoveAllChildren(false, false); },
         {"a", "b"},
         {"a", "b"},
         {}},
        {"a new child is added on top",
         [](Row& r) { r.manager.AddWidget(r.Make("e")); },
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c", "d", "e"}},
        {"the running child raises itself to the top",
         [](Row& r) { r.manager.RaiseToTop(r["b"]); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d", "b"},
         {"a", "c", "d", "b"}},
        {"the previous child is raised to the top",
         [](Row& r) { r.manager.RaiseToTop(r["a"]); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d", "a"},
         {"b", "c", "d", "a"}},
        // Moved behind the walk: reached again on the next pass, never twice in one.
        {"the next child is lowered to the bottom",
         [](Row& r) { r.manager.LowerToBottom(r["c"]); },
         {"a", "b", "d"},
         {"a", "b", "d"},
         {"c", "a", "b", "d"}},
        {"the running child is placed behind the previous one",
         [](Row& r) { r.manager.PlaceBehind(r["b"], r["a"]); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"},
         {"b", "a", "c", "d"}},
        {"the next child is placed in front of the last",
         [](Row& r) { r.manager.PlaceInFront(r["c"], r["d"]); },
         {"a", "b", "d", "c"},
         {"a", "b", "d", "c"},
         {"a", "b", "d", "c"}},
    };
    for (Walk walk : {Walk::Update, Walk::Fraction, Walk::Draw}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (walk == Walk::Update     ? " (update)"
                                                : walk == Walk::Fraction ? " (fractional update)"
                                                                         : " (draw)"));
            // A fresh row for each case and walk, since the hooks reorder, detach or delete
            // children.
            Row row;
            Row* r = &row;
            auto hook = c.hook;
            // In the raise case the fractional and draw walks run this hook twice. The second
            // raise finds b already last, so the walk ends there instead of going round again.
            row.SetHook(walk, "b", [r, hook] { hook(*r); });
            EXPECT_EQ(row.Run(walk), walk == Walk::Update ? c.once : c.reached);
            Names_t order;
            // Reads the list itself, so a wrong order left by the change shows up separately from
            // a wrong path of the walk.
            for (auto* child : row.manager.GetChildren())
                order.push_back(TestManager::NameOf(child));
            EXPECT_EQ(order, c.after);
            // Every pushed graphics state must be popped even if the child being drawn left the
            // list. Only the draw walk touches graphics, so for the other two this holds from the
            // start.
            EXPECT_EQ(row.graphics.Depth(), 0u);
            EXPECT_EQ(row.graphics.UnbalancedPops(), 0);
            // The tree keeps working after the change.
            row.SetHook(walk, "b", nullptr);
            // A new Tick is a new manager update, so children updated in the first run are due
            // again. Every child in the changed list must be reached once, and detached ones not
            // at all.
            EXPECT_EQ(row.Run(walk), c.after);
        }
    }
}

// One removal has to be noticed by two walks at once: the inner one stands on c, while the outer
// one stands on b with c next in line.
TEST(WidgetContainerWalks, NestedWalksOverTheSameChildrenKeepTheirOwnPlace) {
    // While the update walk stands on b, b's update runs a fractional walk over its
    // siblings which removes c; the outer walk must then go on with d.
    Row row;
    Row* r = &row;
    row["b"]->onUpdate = [r] { r->manager.Fraction(1.0f); };
    // Detaches c without deleting it, because c's own hook is still running.
    row["c"]->onFraction = [r] { r->manager.RemoveWidget((*r)["c"]); };
    EXPECT_EQ(row.Run(Walk::Update), (Names_t{"a", "b", "d"}));
    // Run clears the log only at its start, so the entries of the nested walk are still there. c
    // appears because it was reached before its hook removed it.
    EXPECT_EQ(row.log.With("fraction "), (Names_t{"a", "b", "c", "d"}));
}

TEST(WidgetContainerWalks, UpdateRunsOncePerManagerUpdateAndNeedsAManager) {
    CallLog log;
    TestManager manager(log);
    RecordingWidget a(log, "a"), a1(log, "a1"), b(log, "b");
    manager.AddWidget(&a);
    a.AddWidget(&a1);
    manager.AddWidget(&b);
    manager.Tick();
    // Walks the tree directly without a Tick, so the manager's counter stays put and a, a1 and b
    // must all be skipped.
    manager.UpdateTree(manager.Words()); // a second walk in the same manager update
    EXPECT_EQ(log.With("update "), (Names_t{"a", "a1", "b"}));
    EXPECT_EQ(a.GetUpdateCounter(), 1);
    // The widget remembers the manager's counter value from its last update, which ties its own
    // count to a given manager update.
    EXPECT_EQ(a.GetLastUpdate(), manager.GetUpdateCounter());
    manager.Tick();
    EXPECT_EQ(a.GetUpdateCounter(), 2);

    // A detached subtree neither updates nor walks its children.
    RecordingWidget loose(log, "loose"), looseChild(log, "loose child");
    // loose is never added to the manager, so even a direct UpdateTree call with valid words must
    // log nothing.
    loose.AddWidget(&looseChild);
    log.Clear();
    loose.UpdateTree(manager.Words());
    EXPECT_TRUE(log.With("update ").empty());
}

TEST(WidgetContainerWalks, FractionalUpdatePassesTheSteps) {
    CallLog log;
    TestManager manager(log);
    RecordingWidget a(log, "a"), a1(log, "a1");
    manager.AddWidget(&a);
    a.AddWidget(&a1);
    manager.Fraction(0.25f);
    EXPECT_EQ(log.With("fraction "), (Names_t{"a", "a1"}));
    // Checked on the grandchild, to show that the step value goes down the levels unchanged.
    EXPECT_FLOAT_EQ(a1.lastSteps, 0.25f);
}

// Tree for the mask cases: p (with p1 and its child p11), then q, then r, all top level.
struct MaskTree {
    // The manager and all five widgets are built from this log, so it has to be the first member.
    CallLog log;
    TestManager manager{log};
    CountingGraphics graphics;
    RecordingWidget p{log, "p", IntRect(0, 0, 100, 100)};
    RecordingWidget p1{log, "p1", IntRect(10, 10, 50, 50)};
    RecordingWidget p11{log, "p11", IntRect(5, 5, 10, 10)};
    RecordingWidget q{log, "q", IntRect(200, 0, 50, 50)};
    RecordingWidget r{log, "r", IntRect(300, 0, 50, 50)};
    MaskTree() {
        manager.AddWidget(&p);
        p.AddWidget(&p1);
        p1.AddWidget(&p11);
        manager.AddWidget(&q);
        manager.AddWidget(&r);
    }
};

// SetMasks takes the bits to add, then the bits to remove, and the result passes down to the
// children. In these cases 0x01 governs both kinds of update, 0x04 governs drawing, and 0x05 is
// the two together.
TEST(WidgetContainerWalks, MasksSwitchWholeSubtreesTable) {
    struct Case {
        const char* name;
        std::function<void(MaskTree&)> setUp;
        Names_t updated;
        Names_t drawn;
    };
    const Case cases[] = {
        {"all on", [](MaskTree&) {}, {"p", "p1", "p11", "q", "r"}, {"p", "p1", "p11", "q", "r"}},
        {"update off for a subtree",
         [](MaskTree& t) { t.p.SetMasks(0, 0x01); },
         {"q", "r"},
         {"p", "p1", "p11", "q", "r"}},
        {"drawing off for a subtree",
         [](MaskTree& t) { t.p.SetMasks(0, 0x04); },
         {"p", "p1", "p11", "q", "r"},
         {"q", "r"}},
        {"drawing off for a subtree and back on below it",
         [](MaskTree& t) {
             // p is not drawn, yet the walk must still go down through it, because p1 adds the bit
             // back for itself and p11.
             t.p.SetMasks(0, 0x04);
             t.p1.SetMasks(0x04, 0);
         },
         {"p", "p1", "p11", "q", "r"},
         {"p1", "p11", "q", "r"}},
        {"update back on below a subtree that has it off",
         [](MaskTree& t) {
             // p1 lies between the two and adds nothing, so it stays off with p while p11 updates.
             t.p.SetMasks(0, 0x01);
             t.p11.SetMasks(0x01, 0);
         },
         {"p11", "q", "r"},
         {"p", "p1", "p11", "q", "r"}},
        {"update off only for one leaf",
         [](MaskTree& t) { t.p11.SetMasks(0, 0x01); },
         {"p", "p1", "q", "r"},
         {"p", "p1", "p11", "q", "r"}},
        {"a hidden widget is not drawn with its subtree but still updates",
         [](MaskTree& t) { t.p1.SetShown(false); },
         {"p", "p1", "p11", "q", "r"},
         {"p", "q", "r"}},
        {"below a modal widget the below-modal masks apply",
         [](MaskTree& t) {
             // p comes before q in the list, so p, p1 and p11 lose both bits. The modal widget q
             // and r above it keep theirs.
             t.manager.modal = &t.q;
             t.manager.belowModalRemove = 0x05;
         },
         {"q", "r"},
         {"q", "r"}},
        {"masks without a modal widget leave everything on",
         [](MaskTree& t) { t.manager.belowModalRemove = 0x05; },
         {"p", "p1", "p11", "q", "r"},
         {"p", "p1", "p11", "q", "r"}},
        {"a hidden modal widget does not end the below-modal part of a draw",
         [](MaskTree& t) {
             // A draw passes over the hidden q, so the removal never ends and r is left out as
             // well. Updates still run everywhere, since 0x04 takes away only drawing.
             t.manager.modal = &t.q;
             t.manager.belowModalRemove = 0x04;
             t.q.SetShown(false);
         },
         {"p", "p1", "p11", "q", "r"},
         {}},
        {"a widget's own add mask overrides the below-modal word",
         [](MaskTree& t) {
             // With r modal, both p's subtree and q lie below it. q adds back the two bits that
             // were removed and stays on, while p, p1 and p11 go off.
             t.manager.modal = &t.r;
             t.manager.belowModalRemove = 0x05;
             t.q.SetMasks(0x05, 0);
         },
         {"q", "r"},
         {"q", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskTree t;
        c.setUp(t);
        // Drops anything logged while the tree was built and set up. The three walks that follow
        // share the log and are told apart by prefix.
        t.log.Clear();
        t.manager.Tick();
        t.manager.Fraction(1.0f);
        t.manager.DrawAll(t.graphics);
        EXPECT_EQ(t.log.With("update "), c.updated);
        EXPECT_EQ(t.log.With("fraction "), c.updated);
        EXPECT_EQ(t.log.With("draw "), c.drawn);
    }
}

TEST(WidgetContainerWalks, InvalidateOnEveryUpdateBitDirtiesTheSubtree) {
    MaskTree t;
    t.manager.Tick();
    t.manager.DrawAll(t.graphics); // clears the dirty flags
    // An assertion that stops the test, because the checks below prove nothing if a flag was
    // already set.
    ASSERT_FALSE(t.p.IsDirty() || t.p1.IsDirty() || t.q.IsDirty());
    // Adds bit 0x02 on p1 only. The next Tick must dirty p1 and its child p11, and also the parent
    // p, but not the sibling q.
    t.p1.SetMasks(0x02, 0);
    t.manager.Tick();
    EXPECT_TRUE(t.p1.IsDirty());
    EXPECT_TRUE(t.p11.IsDirty());
    EXPECT_TRUE(t.p.IsDirty());
    EXPECT_FALSE(t.q.IsDirty());
    // Still invalidated when updates are off.
    t.manager.DrawAll(t.graphics);
    // Adds 0x02 and removes the update bit 0x01 together. The draw just before cleared the flags,
    // so a dirty p11 can only come from the Tick that follows.
    t.p1.SetMasks(0x02, 0x01);
    t.manager.Tick();
    EXPECT_TRUE(t.p11.IsDirty());
}

TEST(WidgetContainerWalks, DrawOrderFollowsTheListParentsFirst) {
    CallLog log;
    TestManager manager(log);
    CountingGraphics graphics;
    // The last argument ranks the widget among its siblings: top has 1 and the others 0, so it is
    // drawn last although it is added first.
    RecordingWidget top(log, "top", IntRect(0, 0, 10, 10), 1);
    RecordingWidget low(log, "low", IntRect(0, 0, 10, 10), 0);
    RecordingWidget lowChild(log, "low child", IntRect(0, 0, 5, 5));
    RecordingWidget mid(log, "mid", IntRect(0, 0, 10, 10), 0);
    manager.AddWidget(&top);
    manager.AddWidget(&low);
    low.AddWidget(&lowChild);
    manager.AddWidget(&mid);
    manager.DrawAll(graphics);
    EXPECT_EQ(log.With("draw "), (Names_t{"low", "low child", "mid", "top"}));
    // Moves stay within widgets of equal rank. low passes mid but remains under top, and lowering
    // top changes nothing because no other widget shares its rank.
    manager.RaiseToTop(&low);
    manager.LowerToBottom(&top);
    log.Clear();
    manager.DrawAll(graphics);
    EXPECT_EQ(log.With("draw "), (Names_t{"mid", "low", "low child", "top"}));
}

// Positions add up along the parents, and each clip is the widget's own area cut by the clip above
// it.
TEST(WidgetContainerWalks, DrawTranslatesClipsAndClearsDirtyFlags) {
    CallLog log;
    TestManager manager(log);
    CountingGraphics graphics;
    RecordingWidget panel(log, "panel", IntRect(100, 200, 50, 40));
    RecordingWidget inner(log, "inner", IntRect(30, 10, 100, 100)); // reaches past the panel
    RecordingWidget leaf(log, "leaf", IntRect(5, 6, 7, 8));
    RecordingWidget hidden(log, "hidden", IntRect(0, 0, 5, 5));
    manager.AddWidget(&panel);
    panel.AddWidget(&inner);
    inner.AddWidget(&leaf);
    panel.AddWidget(&hidden);
    hidden.SetShown(false);
    manager.DrawAll(graphics);
    EXPECT_EQ(panel.drawnWith.translateX, 100);
    EXPECT_EQ(panel.drawnWith.clip, IntRect(100, 200, 50, 40));
    EXPECT_EQ(inner.drawnWith.translateX, 130);
    EXPECT_EQ(inner.drawnWith.translateY, 210);
    // inner would cover 100x100 from (130, 210), but the panel ends at x = 150 and y = 240, which
    // leaves 20 by 30.
    EXPECT_EQ(inner.drawnWith.clip, IntRect(130, 210, 20, 30));
    EXPECT_EQ(leaf.drawnWith.translateX, 135);
    // 130 + 5 and 210 + 6 give the corner, and the leaf's 7x8 fits wholly inside inner's clip, so
    // nothing is cut off.
    EXPECT_EQ(leaf.drawnWith.clip, IntRect(135, 216, 7, 8));
    EXPECT_FALSE(panel.IsDirty() || inner.IsDirty() || leaf.IsDirty());
    EXPECT_TRUE(hidden.IsDirty()); // not drawn, so still waiting
    EXPECT_EQ(graphics.Depth(), 0u);
    EXPECT_EQ(graphics.UnbalancedPops(), 0);

    struct Case {
        const char* name;
        bool clipChildren;
        unsigned removeMask;
        IntRect leafClip;
    };
    const Case cases[] = {
        // inner stops narrowing the clip; its child still clips to itself.
        {"clip children off", false, 0, IntRect(135, 216, 7, 8)},
        // the removed clip bit reaches the whole subtree.
        {"clip bit removed", true, 0x08, IntRect(100, 200, 50, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets both the flag and the mask, so the second does not inherit the
        // switched-off child clipping of the first.
        inner.SetClipChildren(c.clipChildren);
        inner.SetMasks(0, c.removeMask);
        manager.DrawAll(graphics);
        EXPECT_EQ(inner.drawnWith.clip, IntRect(100, 200, 50, 40)); // only the panel's clip
        EXPECT_EQ(leaf.drawnWith.clip, c.leafClip);
    }
}

TEST(WidgetContainerWalks, QueuedOverlaysBelowTheThresholdAreDrawnFirst) {
    struct Case {
        int lowestQueued;
        int threshold;
        bool drawnFirst;
    };
    // The comparison is strict: 3 is below 5, but 5 is not. INT_MAX is below no threshold, so
    // those rows expect no overlay call.
    const Case cases[] = {{3, 5, true}, {5, 5, false}, {INT_MAX, 5, false}, {INT_MAX, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lowestQueued) + " / " + std::to_string(c.threshold));
        CallLog log;
        TestManager manager(log);
        CountingGraphics graphics;
        RecordingWidget a(log, "a"), b(log, "b");
        manager.AddWidget(&a);
        manager.AddWidget(&b);
        // Only b gets a threshold, so the overlays must appear between a and b rather than at the
        // start of the draw.
        b.SetOverlayThreshold(c.threshold);
        manager.lowestOverlay = c.lowestQueued;
        log.Clear();
        manager.DrawAll(graphics);
        Names_t expected{"draw a"};
        if (c.drawnFirst)
            expected.push_back("overlays below " + std::to_string(c.threshold));
        expected.push_back("draw b");
        // Compares the whole log instead of one prefix, so an unexpected overlay call fails the
        // test too.
        EXPECT_EQ(log.calls, expected);
    }
}

// The notice goes depth first, so a1 comes before b, and it needs no manager above the root.
TEST(WidgetContainerWalks, TreeChangeReachesEveryContainerParentFirst) {
    CallLog log;
    RecordingWidget root(log, "root"), a(log, "a"), a1(log, "a1"), b(log, "b");
    root.AddWidget(&a);
    a.AddWidget(&a1);
    root.AddWidget(&b);
    // Removes whatever adding the children logged, so that only the explicit notice is compared.
    log.Clear();
    root.NotifyTreeChanged();
    EXPECT_EQ(log.With("tree changed "), (Names_t{"root", "a", "a1", "b"}));
}

} // namespace
