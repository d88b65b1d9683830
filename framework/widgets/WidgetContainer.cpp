/*
 * Keeps a tree of containers whose children lie in drawing order, sorted by z order, and runs the
 * update and draw walks over it. Invalidation climbs: a container reports to its parent through
 * DirtyChild or DirtyChildFully until the root is reached, and the root works out which
 * overlapping top-level widgets need redrawing too. The walks go down, each level with its own
 * copy of the flag words, so masks set by one container do not reach its siblings. Removal
 * detaches the subtree from the manager while the parent link still stands, and only then unlinks
 * it. List removals go through Unlink, which moves on the walks that are still running.
 */
#include "framework/widgets/WidgetContainer.h"

#include "framework/widgets/TreeGraphics.h"
#include "framework/widgets/WidgetManagerBase.h"

#include <algorithm>
#include <iterator>

namespace Ruba {

namespace {

// The comparisons are strict: with a at x 0, width 10 and b at x 10, 10 < 0 + 10 fails, so
// neighbours that share an edge do not redraw each other.
bool RectanglesOverlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.width && a.y < b.y + b.height && b.x < a.x + a.width && b.y < a.y + a.height;
}

// The right and bottom edges are outside: x 5 with width 3 covers 5, 6 and 7. Hence
// DirtyChildFully tests the far corner with 1 subtracted, and a rectangle of width 0 contains
// nothing.
bool ContainsPoint(const IntRect& r, int px, int py) {
    return r.x <= px && px < r.x + r.width && r.y <= py && py < r.y + r.height;
}

} // namespace

WidgetContainer::~WidgetContainer() {
    // A widget deleted while still in a tree: its manager forgets it and everything under
    // it, which stays behind as orphans outside the tree. When the root itself goes, nothing
    // under it has a manager any more.
    if (mManager == this) {
        // Null is passed because the derived manager part of this object is already destroyed when
        // this base destructor runs; it can no longer be asked to forget anything.
        for (WidgetContainer* child : mChildren)
            child->LeaveDeletedTree(nullptr);
    } else if (mManager) {
        LeaveDeletedTree(mManager);
    }
    // Children outlive a deleted parent only as orphans; a container deleted while still
    // linked leaves its parent's list so that later walks do not reach freed memory.
    for (WidgetContainer* child : mChildren)
        child->mParent = nullptr;
    if (mParent) {
        auto position = mParent->Find(this);
        if (position != mParent->mChildren.end())
            mParent->Unlink(position);
    }
}

IntRect WidgetContainer::GetBounds() const {
    return IntRect(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::OverlapsWidget(const WidgetContainer* other) const {
    return other && RectanglesOverlap(GetBounds(), other->GetBounds());
}

void WidgetContainer::AddWidget(WidgetContainer* child) {
    // A container inside its own subtree would make every walk endless.
    if (!child || IsAncestorOrSelf(child) || Find(child) != mChildren.end())
        return;
    // One parent at a time: a widget listed by two containers would be drawn twice and
    // left dangling in one list when the other deletes it.
    if (child->mParent)
        child->mParent->RemoveWidget(child);
    // Asking for the end puts the child above its siblings of equal z order, but still under those
    // with a higher one.
    InsertByZOrder(child, mChildren.end());
    // Manager and parent are set before the notification, which relies on both:
    // OnAttachedToManager passes the manager on to the children only, not to the container it is
    // called on.
    child->mManager = mManager;
    child->mParent = this;
    if (mManager) {
        child->OnAttachedToManager(mManager);
        child->InvalidateFully();
        // The new child may now cover the pointer, so the over widget is looked for again without
        // waiting for a mouse move.
        mManager->RecheckWidgetUnderPointer();
    }
    Invalidate();
}

void WidgetContainer::RemoveWidget(WidgetContainer* child) {
    if (Find(child) == mChildren.end())
        return;
    // Detaching comes before the parent link is cleared: its last step climbs through that link to
    // redraw the area the child covered. A child without a manager skips all of this.
    child->DetachFromManager();
    child->mParent = nullptr;
    // Looked up again: the detach notifications may have moved the child already.
    auto position = Find(child);
    if (position != mChildren.end())
        Unlink(position);
}

bool WidgetContainer::ContainsWidget(const WidgetContainer* child) const {
    return std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end();
}

void WidgetContainer::DropWidgetReferences(WidgetContainer*) {}

void WidgetContainer::RemoveAllChildren(bool deleteChildren, bool recursive) {
    while (!mChildren.empty()) {
        WidgetContainer* child = mChildren.front();
        RemoveWidget(child);
        // RemoveWidget is virtual, and its callbacks may change the list. A child still at the
        // front is unlinked by force, or this loop would not end.
        if (!mChildren.empty() && mChildren.front() == child) {
            child->mParent = nullptr;
            Unlink(mChildren.begin());
        }
        // The subtree is emptied before the child is deleted. With deleteChildren alone, the
        // grandchildren are not deleted; the child's destructor leaves them without a parent.
        if (recursive)
            child->RemoveAllChildren(deleteChildren, recursive);
        if (deleteChildren)
            delete child;
    }
}

void WidgetContainer::SetFocus(WidgetContainer*) {}

bool WidgetContainer::IsDrawnBefore(const WidgetContainer* a, const WidgetContainer* b) const {
    bool decided = false;
    return DrawnBeforeWalk(a, b, decided);
}

// A false result alone could mean that b came first or that neither was found; decided tells the
// two apart and stops the walk at every level. A container is tested before its children, so a
// parent counts as drawn before its descendants. When b is null or outside the subtree, the answer
// is true once a is met.
bool WidgetContainer::DrawnBeforeWalk(const WidgetContainer* a, const WidgetContainer* b,
                                      bool& decided) const {
    for (const WidgetContainer* child : mChildren) {
        if (child == a || child == b) {
            decided = true;
            return child == a;
        }
        bool before = child->DrawnBeforeWalk(a, b, decided);
        if (decided)
            return before;
    }
    return false;
}

void WidgetContainer::DirtyAllChildren() {
    Invalidate();
    for (WidgetContainer* child : mChildren) {
        // Marked before the recursion: the child's own Invalidate then finds it dirty in
        // DirtyChild and stops there, without climbing to the root again for every descendant.
        child->mDirty = true;
        child->DirtyAllChildren();
    }
}

// The top is that of its own z order: a child with z 0 stays below a sibling with z 5. No redraw
// is requested here.
void WidgetContainer::RaiseToTop(WidgetContainer* child) {
    auto position = Find(child);
    if (position == mChildren.end())
        return;
    Unlink(position);
    InsertByZOrder(child, mChildren.end());
    child->OnZOrderChanged();
}

void WidgetContainer::LowerToBottom(WidgetContainer* child) {
    auto position = Find(child);
    if (position == mChildren.end())
        return;
    Unlink(position);
    InsertByZOrder(child, mChildren.begin());
    child->OnZOrderChanged();
}

void WidgetContainer::PlaceBehind(WidgetContainer* child, WidgetContainer* reference) {
    auto position = Find(child);
    // A child that is its own reference must be turned away before the unlink, since afterwards
    // Find could no longer locate it.
    if (child == reference || position == mChildren.end() || Find(reference) == mChildren.end())
        return;
    Unlink(position);
    InsertByZOrder(child, Find(reference));
    child->OnZOrderChanged();
}

void WidgetContainer::PlaceInFront(WidgetContainer* child, WidgetContainer* reference) {
    auto position = Find(child);
    if (child == reference || position == mChildren.end() || Find(reference) == mChildren.end())
        return;
    Unlink(position);
    // The reference is known to be in the list, so stepping past it is valid; at most this gives
    // the end.
    InsertByZOrder(child, std::next(Find(reference)));
    child->OnZOrderChanged();
}

// Adds up the offsets along the parent chain: a widget at (10, 5) in a parent at (100, 50) under a
// root at (0, 0) gives (110, 55).
WidgetPoint WidgetContainer::GetAbsolutePosition() const {
    if (!mParent)
        return WidgetPoint{mX, mY};
    WidgetPoint parent = mParent->GetAbsolutePosition();
    return WidgetPoint{parent.x + mX, parent.y + mY};
}

// A child that is already dirty ends the call, which also ends the recursion between widgets that
// overlap each other. For this the child is marked before its neighbours are looked at.
void WidgetContainer::DirtyChild(WidgetContainer* child) {
    if (!child || child->mDirty)
        return;
    Invalidate();
    child->mDirty = true;
    // Only the root redraws by top-level widget, so only it looks at what overlaps.
    if (mParent)
        return;
    // What lies under a see-through child shows in its picture and has to be painted again first,
    // so the search must go downwards as well.
    if (child->mSeeThrough) {
        DirtyChildFully(child);
        return;
    }
    auto position = Find(child);
    if (position == mChildren.end())
        return;
    // An opaque child only spoils what is drawn after it: each visible widget above that overlaps
    // is marked, and in turn marks those above itself.
    for (++position; position != mChildren.end(); ++position) {
        WidgetContainer* above = *position;
        if (above->mVisible && above->OverlapsWidget(child))
            DirtyChild(above);
    }
}

void WidgetContainer::Invalidate() {
    if (mParent)
        mParent->DirtyChild(this);
    else
        mDirty = true;
}

// Unlike DirtyChild, this does not stop at a dirty child: an earlier plain invalidation may have
// left out the widgets below it.
void WidgetContainer::DirtyChildFully(WidgetContainer* child) {
    if (!child)
        return;
    InvalidateFully();
    child->mDirty = true;
    if (mParent)
        return;
    auto position = Find(child);
    if (position == mChildren.end())
        return;
    // Below the child: redraw what shows through, down to the first opaque widget that
    // covers the whole visible part of the child, which hides everything under it.
    const IntRect area = IntRect::intersection(child->GetBounds(), IntRect(0, 0, mWidth, mHeight));
    for (auto below = position; below != mChildren.begin();) {
        --below;
        WidgetContainer* widget = *below;
        if (!widget->mVisible)
            continue;
        const IntRect bounds = widget->GetBounds();
        // Two opposite corners are enough to prove that a rectangle covers the area. In an 800 by
        // 600 root, a child at (700, 500) sized 200 by 200 has the visible corners (700, 500) and
        // (799, 599); an opaque widget containing both ends the search.
        if (!widget->mSeeThrough && !widget->mHasAlpha && ContainsPoint(bounds, area.x, area.y) &&
            ContainsPoint(bounds, area.x + area.width - 1, area.y + area.height - 1)) {
            widget->Invalidate();
            break;
        }
        if (widget->OverlapsWidget(child))
            DirtyChild(widget);
    }
    for (auto above = std::next(position); above != mChildren.end(); ++above) {
        WidgetContainer* widget = *above;
        if (widget->mVisible && widget->OverlapsWidget(child))
            DirtyChild(widget);
    }
}

void WidgetContainer::InvalidateFully() {
    if (mParent)
        mParent->DirtyChildFully(this);
    else
        mDirty = true;
}

void WidgetContainer::OnAttachedToManager(WidgetManagerBase* manager) {
    WalkChildren([&](WidgetContainer* child) {
        child->mManager = manager;
        child->OnAttachedToManager(manager);
        Invalidate();
    });
}

// In a detach the children have already left by themselves, and this walk tells them again: a
// widget two levels below the removed one is notified three times, so overrides must bear repeated
// calls.
void WidgetContainer::OnDetachedFromManager(WidgetManagerBase* manager) {
    WalkChildren([&](WidgetContainer* child) {
        if (manager)
            manager->DropWidgetReferences(child);
        child->OnDetachedFromManager(manager);
        child->mManager = nullptr;
    });
    if (manager && manager->GetPopupWidget() == this)
        manager->ClearPopupWidget();
}

void WidgetContainer::Update() {
    ++mUpdateCounter;
}

void WidgetContainer::UpdateTree(WidgetFlagWords flags) {
    flags.ApplyMasks(mAddMask, mRemoveMask);
    const unsigned inForce = flags.InForce();
    if (inForce & kWidgetFlagInvalidateAlways)
        Invalidate();
    if (!mManager)
        return;
    // At most one update per manager update, however often the walk reaches this container.
    if ((inForce & kWidgetFlagUpdate) && mManager->GetUpdateCounter() != mLastUpdate) {
        // Recorded before Update runs, so that a walk started from inside Update does not run it a
        // second time.
        mLastUpdate = mManager->GetUpdateCounter();
        Update();
    }
    WalkChildren([&](WidgetContainer* child) {
        // The manager is tested on each visit because an update may have taken this container out
        // of the tree. The flag set here holds for the modal child, its subtree and its later
        // siblings.
        if (mManager && child == mManager->GetModalWidget())
            flags.pastModal = true;
        child->UpdateTree(flags);
    });
}

void WidgetContainer::UpdateFraction(float) {}

// Has no once-per-update guard, unlike UpdateTree: UpdateFraction runs each time the walk gets
// here, and also without a manager.
void WidgetContainer::UpdateFractionTree(WidgetFlagWords flags, float steps) {
    flags.ApplyMasks(mAddMask, mRemoveMask);
    if (flags.InForce() & kWidgetFlagUpdate)
        UpdateFraction(steps);
    WalkChildren([&](WidgetContainer* child) {
        if (mManager && child == mManager->GetModalWidget())
            flags.pastModal = true;
        child->UpdateFractionTree(flags, steps);
    });
}

void WidgetContainer::Draw(Graphics&) {}

void WidgetContainer::DrawTree(WidgetFlagWords flags, Graphics& graphics) {
    // Waiting overlays below this container's threshold are drawn under it. With a threshold of
    // 10, a request of priority 5 is drawn now and one of priority 10 stays queued.
    if (mManager && mManager->GetLowestOverlayPriority() < mOverlayThreshold)
        mManager->DrawOverlays(mOverlayThreshold);
    flags.ApplyMasks(mAddMask, mRemoveMask);
    const unsigned inForce = flags.InForce();
    TreeGraphics& tree = GetTreeGraphics(graphics);
    if (mClipChildren && (inForce & kWidgetFlagClip))
        tree.ClipRect(0, 0, mWidth, mHeight);
    // Without children the caller's own push and pop already undo whatever Draw changes in the
    // graphics state.
    if (mChildren.empty()) {
        if (inForce & kWidgetFlagDraw)
            Draw(graphics);
        return;
    }
    if (inForce & kWidgetFlagDraw) {
        // Keeps colours, offsets and other state set by Draw from leaking into the children, which
        // start from this container's origin and clip.
        tree.PushState();
        Draw(graphics);
        tree.PopState();
    }
    WalkChildren([&](WidgetContainer* child) {
        if (!child->mVisible)
            return;
        if (mManager && child == mManager->GetModalWidget())
            flags.pastModal = true;
        tree.PushState();
        tree.Translate(child->mX, child->mY);
        child->DrawTree(flags, graphics);
        child->mDirty = false;
        tree.PopState();
    });
}

void WidgetContainer::NotifyTreeChanged() {
    OnTreeChanged();
    WalkChildren([](WidgetContainer* child) { child->NotifyTreeChanged(); });
}

void WidgetContainer::OnTreeChanged() {}

void WidgetContainer::OnZOrderChanged() {}

// The root is its own manager and does not detach from itself.
void WidgetContainer::DetachFromManager() {
    if (!mManager || mManager == this)
        return;
    WidgetManagerBase* manager = mManager;
    WalkChildren([](WidgetContainer* child) { child->DetachFromManager(); });
    manager->DropWidgetReferences(this);
    manager->ForgetInModalStack(this);
    OnDetachedFromManager(manager);
    // Whatever this widget covered must be redrawn.
    DirtyChildFully(this);
    // Cleared last, so that the leave, release and focus callbacks triggered above can still reach
    // the manager, for instance to reset the cursor.
    mManager = nullptr;
}

// With null, as for a dying root, this only clears manager pointers; otherwise the manager forgets
// the containers one at a time, each parent before its children.
void WidgetContainer::LeaveDeletedTree(WidgetManagerBase* manager) {
    if (manager)
        manager->ForgetDeletedWidget(this);
    for (WidgetContainer* child : mChildren)
        child->LeaveDeletedTree(manager);
    mManager = nullptr;
}

// Moves forward past lower z orders, then back past higher ones if the place still breaks the
// sorting. With z orders 0, 2, 4 and a child of z 1 requested before the 4, the 2 in front is too
// high, so it steps back and inserts after the 0. When all are higher, or the list is empty, the
// child goes first.
void WidgetContainer::InsertByZOrder(WidgetContainer* child, ChildList::iterator requested) {
    const int z = child->mZOrder;
    auto position = requested;
    while (position != mChildren.end() && (*position)->mZOrder < z)
        ++position;
    if (position != mChildren.end() &&
        (position == mChildren.begin() || (*std::prev(position))->mZOrder <= z)) {
        mChildren.insert(position, child);
        return;
    }
    while (position != mChildren.begin()) {
        --position;
        if ((*position)->mZOrder <= z) {
            mChildren.insert(std::next(position), child);
            return;
        }
    }
    mChildren.push_front(child);
}

// Runs before the erase, since an erased list position cannot be advanced. If the visit to A in A,
// B, C removes A, the walk is put on B and advanced keeps WalkChildren from stepping over it.
// Removing B instead leaves the walk on A, whose next step reaches C.
void WidgetContainer::Unlink(ChildList::iterator position) {
    for (WalkCursor* walk = mWalks; walk; walk = walk->outer) {
        if (walk->position == position) {
            walk->position = std::next(position);
            walk->advanced = true;
        }
    }
    mChildren.erase(position);
}

WidgetContainer::ChildList::iterator WidgetContainer::Find(const WidgetContainer* child) {
    return std::find(mChildren.begin(), mChildren.end(), child);
}

bool WidgetContainer::IsAncestorOrSelf(const WidgetContainer* container) const {
    for (const WidgetContainer* c = this; c; c = c->mParent) {
        if (c == container)
            return true;
    }
    return false;
}

} // namespace Ruba
