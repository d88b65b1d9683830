/*
 * Checks which widgets become dirty when one is invalidated, and what attaching, removing and
 * deleting do to a tree and its manager. The dirty tests build a tree, wipe the marks left by
 * building it with ClearDirty, make one call and compare DirtyNames with the expected list. The
 * link tests read the CallLog instead, where the order of the entries matters as much as their
 * presence. Widgets on the stack are declared after the log they write to, so the log outlives
 * them.
 */
#include "RecordingWidget.h"
#include "TestManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Names_t = std::vector<std::string>;

// Recurses through hidden widgets too, so no mark from the setup survives anywhere under the
// container. Without this a later check could not tell old marks from new ones.
void ClearDirty(Ruba::WidgetContainer& container) {
    container.SetDirty(false);
    for (Ruba::WidgetContainer* child : container.GetChildren())
        ClearDirty(*child);
}

// The result follows the order of the list passed in, not the order in which widgets were marked.
// Expected lists therefore have to name widgets in that same order.
Names_t DirtyNames(const std::vector<RecordingWidget*>& widgets) {
    Names_t names;
    for (const RecordingWidget* w : widgets) {
        if (w->IsDirty())
            names.push_back(w->Name());
    }
    return names;
}

// Top level, bottom to top: below, a (holding middle, which holds deep, and then aside, which
// overlaps middle), above, far, hidden.
struct Screen {
    // Members are destroyed in reverse order, so the widgets go first, then the manager, and the
    // log last. Moving the log further down would leave the others holding a reference to a dead
    // object.
    CallLog log;
    TestManager manager{log};
    RecordingWidget below{log, "below", IntRect(0, 0, 200, 200)};
    RecordingWidget a{log, "a", IntRect(50, 50, 100, 100)};
    RecordingWidget middle{log, "middle", IntRect(0, 0, 50, 50)};
    RecordingWidget deep{log, "deep", IntRect(10, 10, 20, 20)};
    RecordingWidget aside{log, "aside", IntRect(20, 20, 30, 30)};
    RecordingWidget above{log, "above", IntRect(120, 120, 50, 50)};
    RecordingWidget far{log, "far", IntRect(500, 500, 10, 10)};
    RecordingWidget hidden{log, "hidden", IntRect(60, 60, 10, 10)};
    std::vector<RecordingWidget*> all{&below, &a, &middle, &deep, &aside, &above, &far, &hidden};

    Screen() {
        manager.AddWidget(&below);
        manager.AddWidget(&a);
        a.AddWidget(&middle);
        middle.AddWidget(&deep);
        a.AddWidget(&aside);
        manager.AddWidget(&above);
        manager.AddWidget(&far);
        manager.AddWidget(&hidden);
        hidden.SetShown(false);
        // Has to come last, so that whatever adding and hiding marked is wiped before a test makes
        // its own call.
        ClearDirty(manager);
    }
};

TEST(WidgetContainerInvalidation, DeepInvalidateReachesTheTopLevelAndWhatOverlapsIt) {
    Screen s;
    // The mark climbs from deep through middle to a and on to the manager. At the top level a
    // spans 50 to 150 and above starts at 120, so above is drawn over the changed area and must
    // follow. The hidden widget lies inside a as well but stays unmarked, and below is untouched
    // because a is opaque.
    s.deep.Invalidate();
    // Only top-level widgets are redrawn one by one, so aside (drawn with a) is not marked.
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"a", "middle", "deep", "above"}));
    EXPECT_TRUE(s.manager.IsDirty());
}

TEST(WidgetContainerInvalidation, AnAlreadyDirtyTopLevelWidgetDoesNotSpreadAgain) {
    Screen s;
    // With a already marked, the climb still marks middle and deep, but above is not reached as it
    // was in the previous test.
    s.a.SetDirty(true);
    s.deep.Invalidate();
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"a", "middle", "deep"}));
}

TEST(WidgetContainerInvalidation, SeeThroughTopLevelWidgetRedrawsWhatIsUnderIt) {
    Screen s;
    // What lies under a shows through it, so below has to be painted again before a is.
    s.a.SetSeeThrough(true);
    s.deep.Invalidate();
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"below", "a", "middle", "deep", "above"}));
}

TEST(WidgetContainerInvalidation, InvalidateOnATopLevelWidget) {
    Screen s;
    s.far.Invalidate();
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"far"}));
    // Needed between the two halves, since the marks from the first call would otherwise show up
    // in the second result.
    ClearDirty(s.manager);
    s.below.Invalidate(); // drawn under a, which overlaps it, and above
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"below", "a", "above"}));
}

TEST(WidgetContainerInvalidation, FullInvalidationStopsAtTheFirstOpaqueCoverTable) {
    // Bottom to top: base (whole screen), floor, cover, target, top (above the target).
    struct Case {
        const char* name;
        IntRect cover;
        std::function<void(RecordingWidget&)> coverState;
        IntRect target;
        Names_t dirty;
    };
    // Leaves the cover as it was constructed, which the expected lists treat as opaque.
    const auto opaque = [](RecordingWidget&) {};
    const Case cases[] = {
        {"an opaque widget covering the target hides everything below it", IntRect(50, 50, 100, 100), opaque,
         IntRect(60, 60, 20, 20), Names_t{"cover", "target", "top"}},
        {"a widget drawn with alpha lets the floor show through", IntRect(50, 50, 100, 100),
         [](RecordingWidget& w) { w.SetAlpha(true); }, IntRect(60, 60, 20, 20),
         Names_t{"floor", "cover", "target", "top"}},
        {"a see-through widget lets the floor show through", IntRect(50, 50, 100, 100),
         [](RecordingWidget& w) { w.SetSeeThrough(true); }, IntRect(60, 60, 20, 20),
         Names_t{"floor", "cover", "target", "top"}},
        {"a hidden widget is passed over", IntRect(50, 50, 100, 100),
         [](RecordingWidget& w) { w.SetShown(false); }, IntRect(60, 60, 20, 20),
         Names_t{"floor", "target", "top"}},
        {"a widget covering only a part is redrawn and the walk goes on", IntRect(70, 70, 100, 100), opaque,
         IntRect(60, 60, 20, 20), Names_t{"floor", "cover", "target", "top"}},
        {"a widget covering only the bottom-right corner is not a cover", IntRect(61, 61, 100, 100), opaque,
         IntRect(60, 60, 20, 20), Names_t{"floor", "cover", "target", "top"}},
        // The target reaches past the right edge; only its visible part needs covering.
        {"the part of the target off the screen needs no cover", IntRect(1000, 0, 24, 768), opaque,
         IntRect(1010, 60, 30, 20), Names_t{"cover", "target"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        TestManager manager(log);
        RecordingWidget base(log, "base", IntRect(0, 0, 1024, 768));
        RecordingWidget floor(log, "floor", IntRect(0, 0, 400, 400));
        RecordingWidget cover(log, "cover", c.cover);
        RecordingWidget target(log, "target", c.target);
        RecordingWidget top(log, "top", IntRect(70, 70, 5, 5));
        // The order of this list is the stacking order, base at the bottom and top last. Base is
        // expected in no case: either the cover or the floor hides it behind the target, as the
        // floor spans 0 to 400. In the off-screen case the target shows from 1010 to 1024, which
        // the cover fills from 1000 to 1024.
        for (RecordingWidget* w : {&base, &floor, &cover, &target, &top})
            manager.AddWidget(w);
        // The state is changed before ClearDirty, so only marks made by InvalidateFully are
        // compared.
        c.coverState(cover);
        ClearDirty(manager);
        target.InvalidateFully();
        EXPECT_EQ(DirtyNames({&base, &floor, &cover, &target, &top}), c.dirty);
    }
}

TEST(WidgetContainerInvalidation, DirtyAllChildrenMarksTheWholeSubtree) {
    Screen s;
    // Unlike Invalidate on deep, this marks aside too. Above is included because it overlaps a,
    // although it is no child of it.
    s.a.DirtyAllChildren();
    EXPECT_EQ(DirtyNames(s.all), (Names_t{"a", "middle", "deep", "aside", "above"}));
}

TEST(WidgetContainerInvalidation, DetachedContainersOnlyMarkThemselves) {
    CallLog log;
    RecordingWidget root(log, "root", IntRect(0, 0, 100, 100));
    RecordingWidget child(log, "child", IntRect(0, 0, 10, 10));
    // Spans 5 to 15 in both directions and so overlaps child, which spans 0 to 10. That overlap is
    // why it is expected to be marked.
    RecordingWidget sibling(log, "sibling", IntRect(5, 5, 10, 10));
    root.AddWidget(&child);
    root.AddWidget(&sibling);
    ClearDirty(root);
    child.InvalidateFully();
    // The detached root acts as the top of its own tree.
    EXPECT_EQ(DirtyNames({&root, &child, &sibling}), (Names_t{"root", "child", "sibling"}));
}

TEST(WidgetContainerInvalidation, AttachingReachesTheWholeSubtree) {
    CallLog log;
    TestManager manager(log);
    RecordingWidget a(log, "a"), a1(log, "a1"), a11(log, "a11"), late(log, "late");
    a.AddWidget(&a1);
    a1.AddWidget(&a11);
    // Linking widgets under a parent that has no manager must not announce an attachment. The
    // notice comes only once the top of the subtree joins a manager, parents before children.
    EXPECT_TRUE(log.With("attached ").empty());
    EXPECT_EQ(a11.GetManager(), nullptr);
    manager.AddWidget(&a);
    EXPECT_EQ(log.With("attached "), (Names_t{"a", "a1", "a11"}));
    // One recheck serves the whole subtree, not one for each of the three widgets.
    EXPECT_EQ(log.Count("recheck"), 1);
    for (RecordingWidget* w : {&a, &a1, &a11})
        EXPECT_EQ(w->GetManager(), &manager) << w->Name();
    EXPECT_TRUE(a.IsDirty()); // the top-level widget is drawn with its whole subtree
    EXPECT_TRUE(manager.IsDirty());
    // A widget added to an attached container is attached at once.
    log.Clear();
    a11.AddWidget(&late);
    EXPECT_EQ(late.GetManager(), &manager);
    EXPECT_EQ(log.calls, (Names_t{"attached late", "recheck"}));
}

TEST(WidgetContainerInvalidation, RemovingDetachesChildrenFirstAndRedrawsTheArea) {
    Screen s;
    // Making the removed widget the popup lets the test see that the manager lets go of it.
    s.manager.popup = &s.a;
    s.log.Clear();
    s.manager.RemoveWidget(&s.a);
    // Each widget is forgotten by the manager before it hears that it left.
    Names_t firstSeen;
    // Keeps only the first appearance of each call, so the check is about order and does not
    // depend on how often a call is repeated.
    for (const std::string& call : s.log.calls) {
        if (std::find(firstSeen.begin(), firstSeen.end(), call) == firstSeen.end())
            firstSeen.push_back(call);
    }
    // Children come before their parent: deep, middle, aside, then a. The popup is cleared only
    // after the whole subtree has left.
    const Names_t expected{"drop deep",      "forget deep",     "detached deep", "drop middle",
                           "forget middle",  "detached middle", "drop aside",    "forget aside",
                           "detached aside", "drop a",          "forget a",      "detached a",
                           "popup cleared"};
    EXPECT_EQ(firstSeen, expected);
    EXPECT_EQ(s.manager.popup, nullptr);
    for (RecordingWidget* w : {&s.a, &s.middle, &s.deep, &s.aside})
        EXPECT_EQ(w->GetManager(), nullptr) << w->Name();
    EXPECT_EQ(s.a.GetParent(), nullptr);
    EXPECT_EQ(s.deep.GetParent(), &s.middle); // the removed subtree stays whole
    // Both overlapped the area that a covered, 50 to 150, and must be painted again now that it is
    // gone. Far lies outside it.
    EXPECT_EQ(DirtyNames({&s.below, &s.above, &s.far}), (Names_t{"below", "above"}));
    EXPECT_TRUE(s.manager.IsDirty());
}

TEST(WidgetContainerInvalidation, RemoveAllChildrenDeletesOnlyWhenAsked) {
    CallLog log;
    RecordingWidget root(log, "root");
    RecordingWidget keptGrandchild(log, "kept grandchild");
    // These three are allocated with new because RemoveAllChildren deletes them, while the
    // grandchild is on the stack and must never be deleted by it.
    auto* a = new RecordingWidget(log, "a");
    auto* a1 = new RecordingWidget(log, "a1");
    auto* b = new RecordingWidget(log, "b");
    root.AddWidget(a);
    a->AddWidget(a1);
    root.AddWidget(b);
    root.RemoveAllChildren(true, true);
    // The child a1 goes before its parent a, so the recursion reaches the bottom before anything
    // above is deleted.
    EXPECT_EQ(log.With("destroyed "), (Names_t{"a1", "a", "b"}));
    EXPECT_TRUE(root.GetChildren().empty());

    // Not recursive: the grandchild is neither removed nor deleted, and is left without a
    // parent when its parent goes.
    log.Clear();
    auto* c = new RecordingWidget(log, "c");
    root.AddWidget(c);
    c->AddWidget(&keptGrandchild);
    root.RemoveAllChildren(true, false);
    EXPECT_EQ(log.With("destroyed "), (Names_t{"c"}));
    EXPECT_EQ(keptGrandchild.GetParent(), nullptr);

    // Without delete the children survive, detached.
    RecordingWidget d(log, "d"), d1(log, "d1");
    root.AddWidget(&d);
    d.AddWidget(&d1);
    // The recursive flag still applies without deletion: d loses d1 as well as leaving root.
    root.RemoveAllChildren(false, true);
    EXPECT_TRUE(d.GetChildren().empty());
    EXPECT_EQ(d1.GetParent(), nullptr);
}

TEST(WidgetContainerInvalidation, DeletingALinkedWidgetLeavesNoDanglingEntry) {
    CallLog log;
    TestManager manager(log);
    CountingGraphics graphics;
    RecordingWidget a(log, "a"), c(log, "c");
    // Both are on the heap so that b can be deleted while linked. Deleting b does not delete its
    // child, which is why b1 is deleted separately at the end.
    auto* b = new RecordingWidget(log, "b");
    auto* b1 = new RecordingWidget(log, "b1");
    manager.AddWidget(&a);
    manager.AddWidget(b);
    b->AddWidget(b1);
    manager.AddWidget(&c);
    delete b; // still linked
    EXPECT_FALSE(manager.ContainsWidget(b));
    EXPECT_EQ(b1->GetParent(), nullptr);
    b1->Invalidate(); // must not reach the deleted parent
    log.Clear();
    // Both walks go over the list of children again, so an entry left behind for b would be used
    // here.
    manager.Tick();
    manager.DrawAll(graphics);
    EXPECT_EQ(log.With("update "), (Names_t{"a", "c"}));
    EXPECT_EQ(log.With("draw "), (Names_t{"a", "c"}));
    delete b1;
}

} // namespace
