/*
 * Checks the order in which a container keeps its children, together with the parent links,
 * drawing order, positions and overlap that build on it. Children are sorted by z order, lowest
 * first, and moves only choose a place among equals. Most ordering tests use Family, which owns
 * the widgets, and read the result through Names. Since the Family parent has no manager, these
 * tests exercise the container alone.
 */
#include "RecordingWidget.h"
#include "TestManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Lists the direct children from bottom to top. Names are found through TestManager::NameOf, so a
// child that is not a RecordingWidget would appear as a question mark.
std::vector<std::string> Names(const Ruba::WidgetContainer& container) {
    std::vector<std::string> names;
    for (const Ruba::WidgetContainer* child : container.GetChildren())
        names.push_back(TestManager::NameOf(child));
    return names;
}

using Names_t = std::vector<std::string>;

// A detached parent holding children named after their z orders.
struct Family {
    // The log is declared first because the widgets refer to it, and kids last so that they are
    // destroyed while their parent still exists.
    CallLog log;
    RecordingWidget parent{log, "parent", IntRect(0, 0, 100, 100)};
    std::vector<std::unique_ptr<RecordingWidget>> kids;

    // The returned pointer stays valid while more kids are added: growing the vector moves the
    // owning pointers, not the widgets. Family keeps ownership, and the container only links to
    // the widget.
    RecordingWidget* Add(const std::string& name, int zOrder) {
        kids.push_back(std::make_unique<RecordingWidget>(log, name, IntRect(0, 0, 10, 10), zOrder));
        parent.AddWidget(kids.back().get());
        return kids.back().get();
    }
    // Creates a widget that Family owns but does not link to the parent, for tests that need a
    // stranger or a different parent.
    RecordingWidget* Make(const std::string& name, int zOrder) {
        kids.push_back(std::make_unique<RecordingWidget>(log, name, IntRect(0, 0, 10, 10), zOrder));
        return kids.back().get();
    }
};

TEST(WidgetContainerOrder, InsertionKeepsZOrderTable) {
    // Each case builds a list, then moves or adds widget "w" and checks the drawing order.
    struct Case {
        const char* name;
        std::function<void(Family&)> act;
        Names_t order;
    };
    const Case cases[] = {
        {"adding appends among equal z orders",
         [](Family& f) {
             f.Add("a", 0);
             f.Add("b", 0);
             f.Add("w", 0);
         },
         {"a", "b", "w"}},
        {"z order 0 added after a z order 5 goes before it",
         [](Family& f) {
             // The new widget goes after the last one whose z order is not higher. Here that is a,
             // so it lands between 0 and 5 although it was added last.
             f.Add("a", 0);
             f.Add("b", 5);
             f.Add("w", 0);
         },
         {"a", "w", "b"}},
        {"z order 0 added to a list of only higher z orders goes to the front",
         [](Family& f) {
             f.Add("a", 3);
             f.Add("b", 5);
             f.Add("w", 0);
         },
         {"w", "a", "b"}},
        {"a high z order stays on top of later additions",
         [](Family& f) {
             f.Add("w", 9);
             f.Add("a", 0);
             f.Add("b", 1);
         },
         {"a", "b", "w"}},
        {"raise to top stops below higher z orders",
         [](Family& f) {
             // The list starts as w, a, top with z orders 1, 1, 2. Raising w passes a, its equal,
             // and stops before top.
             auto* w = f.Add("w", 1);
             f.Add("a", 1);
             f.Add("top", 2);
             f.parent.RaiseToTop(w);
         },
         {"a", "w", "top"}},
        {"lower to bottom stops above lower z orders",
         [](Family& f) {
             // The mirror image of raising: w passes a, which also has z order 1, but cannot go
             // below low at -1.
             f.Add("low", -1);
             f.Add("a", 1);
             auto* w = f.Add("w", 1);
             f.parent.LowerToBottom(w);
         },
         {"low", "w", "a"}},
        {"place behind a reference of the same z order",
         [](Family& f) {
             f.Add("a", 0);
             auto* ref = f.Add("ref", 0);
             auto* w = f.Add("w", 0);
             f.parent.PlaceBehind(w, ref);
         },
         {"a", "w", "ref"}},
        {"place in front of a reference of the same z order",
         [](Family& f) {
             auto* w = f.Add("w", 0);
             auto* ref = f.Add("ref", 0);
             f.Add("c", 0);
             f.parent.PlaceInFront(w, ref);
         },
         {"ref", "w", "c"}},
        {"place in front of a z order 3 reference leaves z order 0 before every z order 3",
         [](Family& f) {
             // The z order wins over the reference. Going right after ref would put a 0 behind a 3
             // in the list and break the sorting, so w stays in front of both.
             auto* w = f.Add("w", 0);
             auto* ref = f.Add("ref", 3);
             f.Add("c", 3);
             f.parent.PlaceInFront(w, ref);
         },
         {"w", "ref", "c"}},
        {"place behind a lower z order reference lands after every lower one",
         [](Family& f) {
             // Directly before ref is not allowed for a z order of 2, so w takes the lowest place
             // its z order permits, after ref and before its equal b.
             f.Add("a", 0);
             auto* ref = f.Add("ref", 0);
             f.Add("b", 2);
             auto* w = f.Add("w", 2);
             f.parent.PlaceBehind(w, ref);
         },
         {"a", "ref", "w", "b"}},
        {"a z order changed after insertion takes effect on the next move",
         [](Family& f) {
             // The list is w, a when the z order goes from 0 to 2. The move then compares the new
             // value with 1 and puts w last.
             auto* w = f.Add("w", 0);
             f.Add("a", 1);
             w->SetZOrder(2);
             f.parent.RaiseToTop(w);
         },
         {"a", "w"}},
        {"adding a widget twice keeps one entry",
         [](Family& f) {
             // The second call also leaves the place alone: w stays before a and is not moved to
             // the end as a new widget would be.
             auto* w = f.Add("w", 0);
             f.Add("a", 0);
             f.parent.AddWidget(w);
         },
         {"w", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family f;
        c.act(f);
        EXPECT_EQ(Names(f.parent), c.order);
    }
}

TEST(WidgetContainerOrder, ReorderingNonChildrenChangesNothing) {
    Family f;
    auto* a = f.Add("a", 0);
    auto* b = f.Add("b", 0);
    auto* stranger = f.Make("stranger", 0);
    // Each call below has to find both widgets in the list before it touches anything. A notice in
    // the log would mean that a call acted although nothing moved.
    f.parent.RaiseToTop(stranger);
    f.parent.LowerToBottom(stranger);
    f.parent.PlaceBehind(stranger, a);
    f.parent.PlaceInFront(a, stranger); // reference not a child: a keeps its place
    // A widget used as its own reference has no place to move to, so this must leave both the list
    // and the log unchanged.
    f.parent.PlaceBehind(b, b);
    f.parent.RemoveWidget(stranger);
    EXPECT_EQ(Names(f.parent), (Names_t{"a", "b"}));
    EXPECT_TRUE(f.log.With("z order changed ").empty());
    EXPECT_EQ(stranger->GetParent(), nullptr);
}

TEST(WidgetContainerOrder, ReorderingNotifiesTheMovedChild) {
    Family f;
    auto* a = f.Add("a", 0);
    auto* b = f.Add("b", 0);
    // From a, b the list becomes b, a, then a, b, then b, a, then a, b again. Each call really
    // moves a, and b is never notified although its index changes too.
    f.parent.RaiseToTop(a);
    f.parent.LowerToBottom(a);
    f.parent.PlaceInFront(a, b);
    f.parent.PlaceBehind(a, b);
    EXPECT_EQ(f.log.With("z order changed "), (Names_t{"a", "a", "a", "a"}));
}

TEST(WidgetContainerOrder, AddAndRemoveSetParentAndMembership) {
    Family f;
    auto* a = f.Add("a", 0);
    EXPECT_EQ(a->GetParent(), &f.parent);
    EXPECT_TRUE(f.parent.ContainsWidget(a));
    // Having a parent does not give a widget a manager; that takes a parent which is itself
    // attached.
    EXPECT_EQ(a->GetManager(), nullptr);
    f.parent.RemoveWidget(a);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_FALSE(f.parent.ContainsWidget(a));
    f.parent.RemoveWidget(a); // a second removal changes nothing
    // Null is accepted by both calls and changes nothing.
    f.parent.RemoveWidget(nullptr);
    f.parent.AddWidget(nullptr);
    EXPECT_TRUE(f.parent.GetChildren().empty());
}

TEST(WidgetContainerOrder, AddingToAnotherParentMovesTheWidget) {
    Family f;
    // Declared after f, so it is destroyed while a, owned by f, is still alive. This relies on a
    // dying container clearing the parent link of its children.
    RecordingWidget other(f.log, "other");
    auto* a = f.Add("a", 0);
    other.AddWidget(a);
    EXPECT_FALSE(f.parent.ContainsWidget(a));
    EXPECT_TRUE(other.ContainsWidget(a));
    EXPECT_EQ(a->GetParent(), &other);
}

TEST(WidgetContainerOrder, RefusesToNestAContainerInsideItself) {
    Family f;
    auto* a = f.Add("a", 0);
    auto* b = f.Make("b", 0);
    a->AddWidget(b);
    // The tree is parent, a, b. The three calls try a widget inside itself, inside its child, and
    // a inside its own child b. Accepting one would close a loop, and a walk that recurses over
    // children would never end.
    f.parent.AddWidget(&f.parent);
    a->AddWidget(&f.parent);
    b->AddWidget(a);
    EXPECT_TRUE(a->GetChildren().size() == 1 && b->GetChildren().empty());
    EXPECT_EQ(f.parent.GetParent(), nullptr);
    EXPECT_EQ(a->GetParent(), &f.parent);
}

TEST(WidgetContainerOrder, IsDrawnBeforeWalksDepthFirstInDrawingOrder) {
    CallLog log;
    RecordingWidget root(log, "root");
    RecordingWidget a(log, "a"), a1(log, "a1"), a2(log, "a2"), b(log, "b"), b1(log, "b1");
    RecordingWidget stranger(log, "stranger");
    root.AddWidget(&a);
    a.AddWidget(&a1);
    a.AddWidget(&a2);
    root.AddWidget(&b);
    b.AddWidget(&b1);
    struct Case {
        const Ruba::WidgetContainer* first;
        const Ruba::WidgetContainer* second;
        bool before;
    };
    // The walk visits a, a1, a2, b, b1, and the answer depends on which of the two is met first. A
    // parent therefore counts as drawn before its own child. The stranger is never met, so it
    // loses against a widget in the tree, and asking about two strangers gives false.
    const Case cases[] = {
        {&a, &b, true},         {&b, &a, false},         {&a2, &b, true},
        {&a1, &a2, true},       {&b1, &a2, false},       {&a, &a1, true},
        {&a1, &stranger, true}, {&stranger, &b1, false}, {&stranger, &stranger, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TestManager::NameOf(c.first) + " before " + TestManager::NameOf(c.second));
        EXPECT_EQ(root.IsDrawnBefore(c.first, c.second), c.before);
    }
}

TEST(WidgetContainerOrder, AbsolutePositionAddsEveryParent) {
    CallLog log;
    TestManager manager(log);
    RecordingWidget a(log, "a", IntRect(100, 50, 300, 300));
    RecordingWidget b(log, "b", IntRect(10, 20, 100, 100));
    RecordingWidget c(log, "c", IntRect(1, 2, 5, 5));
    manager.AddWidget(&a);
    a.AddWidget(&b);
    b.AddWidget(&c);
    // The sums are 100 + 10 + 1 = 111 and 50 + 20 + 2 = 72. The manager adds nothing of its own,
    // as the check on a shows.
    EXPECT_EQ(c.GetAbsolutePosition(), (Ruba::WidgetPoint{111, 72}));
    EXPECT_EQ(a.GetAbsolutePosition(), (Ruba::WidgetPoint{100, 50}));
    RecordingWidget loose(log, "loose", IntRect(-3, 4, 1, 1));
    EXPECT_EQ(loose.GetAbsolutePosition(), (Ruba::WidgetPoint{-3, 4}));
}

TEST(WidgetContainerOrder, OverlapNeedsSharedAreaNotJustAnEdge) {
    CallLog log;
    RecordingWidget a(log, "a", IntRect(0, 0, 10, 10));
    struct Case {
        IntRect other;
        bool overlaps;
    };
    // Since a covers 0 up to but not including 10, a widget starting at 10 only touches it, while
    // one starting at 9 shares a single unit. The last case surrounds a completely, so testing
    // only whether its corners lie inside a would miss it.
    const Case cases[] = {
        {IntRect(10, 0, 5, 5), false}, {IntRect(0, 10, 5, 5), false}, {IntRect(-5, 0, 5, 5), false},
        {IntRect(9, 9, 5, 5), true},   {IntRect(2, 2, 1, 1), true},   {IntRect(-5, -5, 30, 30), true},
    };
    for (const Case& c : cases) {
        RecordingWidget b(log, "b", c.other);
        EXPECT_EQ(a.OverlapsWidget(&b), c.overlaps) << c.other.x << "," << c.other.y;
        // Asked the other way round the answer has to be the same, which also covers the case of
        // one widget inside the other from both sides.
        EXPECT_EQ(b.OverlapsWidget(&a), c.overlaps);
    }
    EXPECT_EQ(a.GetBounds(), IntRect(0, 0, 10, 10));
}

} // namespace
