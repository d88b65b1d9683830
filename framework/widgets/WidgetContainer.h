#pragma once
// The base of the widget tree. Every widget and the widget manager (the root) are containers.
// A container has a rectangle in its parent's coordinates, children kept in drawing order
// (sorted by z order, last drawn on top), a parent and a manager, a dirty flag, and masks
// that switch update, drawing, clipping, mouse and keyboard input on or off for its whole
// subtree. Its update, fractional-update and draw walks stay valid when children are removed
// or reordered while the walk runs.
//
// Ownership: a container does not own its children (they are raw, borrowed pointers); the
// only place it deletes them is RemoveAllChildren with `deleteChildren` set. Widgets are
// normally removed first and deleted later through the application's deferred deletion.
#include "framework/math/IntRect.h"
#include "framework/widgets/WidgetFlagWords.h"
#include "framework/widgets/WidgetPoint.h"

#include <list>

namespace Ruba {

class Graphics;
class WidgetManagerBase;

class WidgetContainer {
public:
    using ChildList = std::list<WidgetContainer*>;

    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    virtual ~WidgetContainer();

    virtual IntRect GetBounds() const;
    // True when the rectangles overlap; rectangles that only touch do not.
    virtual bool OverlapsWidget(const WidgetContainer* other) const;
    virtual void AddWidget(WidgetContainer* child);
    virtual void RemoveWidget(WidgetContainer* child);
    virtual bool ContainsWidget(const WidgetContainer* child) const;
    // Called whenever a widget leaves the tree; the manager forgets it.
    virtual void DropWidgetReferences(WidgetContainer* widget);
    virtual void RemoveAllChildren(bool deleteChildren, bool recursive);
    virtual void SetFocus(WidgetContainer* widget);
    // True when `a` is met before `b` in a depth-first walk of this subtree in drawing order.
    virtual bool IsDrawnBefore(const WidgetContainer* a, const WidgetContainer* b) const;
    virtual void DirtyAllChildren();
    virtual void RaiseToTop(WidgetContainer* child);
    virtual void LowerToBottom(WidgetContainer* child);
    // Moves `child` just before `reference` in drawing order (the z order wins).
    virtual void PlaceBehind(WidgetContainer* child, WidgetContainer* reference);
    // Moves `child` just after `reference` in drawing order (the z order wins).
    virtual void PlaceInFront(WidgetContainer* child, WidgetContainer* reference);
    // Position in the manager's coordinates.
    virtual WidgetPoint GetAbsolutePosition() const;
    virtual void DirtyChild(WidgetContainer* child);
    virtual void Invalidate();
    virtual void DirtyChildFully(WidgetContainer* child);
    virtual void InvalidateFully();
    virtual void OnAttachedToManager(WidgetManagerBase* manager);
    virtual void OnDetachedFromManager(WidgetManagerBase* manager);
    virtual void Update();
    virtual void UpdateTree(WidgetFlagWords flags);
    virtual void UpdateFraction(float steps);
    virtual void UpdateFractionTree(WidgetFlagWords flags, float steps);
    virtual void Draw(Graphics& graphics);
    virtual void DrawTree(WidgetFlagWords flags, Graphics& graphics);
    virtual void NotifyTreeChanged();
    virtual void OnTreeChanged();
    // Called on a child after its place in the drawing order was changed.
    virtual void OnZOrderChanged();

    // Leaves the manager: children first, then the manager forgets this container,
    // OnDetachedFromManager runs and the covered area is redrawn. Nothing without a manager.
    void DetachFromManager();

    const ChildList& GetChildren() const { return mChildren; }
    WidgetManagerBase* GetManager() const { return mManager; }
    WidgetContainer* GetParent() const { return mParent; }
    int GetUpdateCounter() const { return mUpdateCounter; }
    int GetLastUpdate() const { return mLastUpdate; }

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    int GetX() const { return mX; }
    int GetY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

    bool IsSeeThrough() const { return mSeeThrough; }
    void SetSeeThrough(bool seeThrough) { mSeeThrough = seeThrough; }
    bool GetClipChildren() const { return mClipChildren; }
    void SetClipChildren(bool clip) { mClipChildren = clip; }
    unsigned GetAddMask() const { return mAddMask; }
    unsigned GetRemoveMask() const { return mRemoveMask; }
    void SetMasks(unsigned add, unsigned remove) {
        mAddMask = add;
        mRemoveMask = remove;
    }
    int GetOverlayThreshold() const { return mOverlayThreshold; }
    void SetOverlayThreshold(int threshold) { mOverlayThreshold = threshold; }
    // Takes effect the next time the container is inserted or moved among its siblings.
    int GetZOrder() const { return mZOrder; }
    void SetZOrder(int zOrder) { mZOrder = zOrder; }

    // Shown widgets are drawn, hit-tested and looked at by invalidation; a widget drawn with
    // transparency lets what lies below it show through. A widget owns these states; the
    // tree walks read them here.
    bool IsVisible() const { return mVisible; }
    bool HasAlpha() const { return mHasAlpha; }

protected:
    // The root of the tree is its own manager; widgets get theirs from the tree.
    void BecomeOwnManager(WidgetManagerBase* self) { mManager = self; }

    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mUpdateCounter = 0;
    int mLastUpdate = 0;
    bool mVisible = true;
    bool mHasAlpha = false;

    // Visits the children in drawing order; children removed or moved while the walk runs
    // are neither skipped nor visited after they left.
    template <class Visit> void WalkChildren(Visit&& visit);

private:
    // One running walk over the children. Walks can nest (a child's Draw may draw a
    // sibling subtree into an image, an update may notify the tree); every running walk
    // keeps its own position, and unlinking a child moves each position that stands on it.
    struct WalkCursor {
        ChildList::iterator position;
        bool advanced = false;
        WalkCursor* outer = nullptr;
    };

    // This container and its subtree leave a tree whose widget is deleted: the manager (when
    // given) forgets each of them, and none keeps a manager.
    void LeaveDeletedTree(WidgetManagerBase* manager);
    // Inserts keeping the list sorted by z order; among equal z orders at `requested`.
    void InsertByZOrder(WidgetContainer* child, ChildList::iterator requested);
    // Takes the child out of the list and moves every walk standing on it to the next child.
    void Unlink(ChildList::iterator position);
    ChildList::iterator Find(const WidgetContainer* child);
    bool IsAncestorOrSelf(const WidgetContainer* container) const;
    bool DrawnBeforeWalk(const WidgetContainer* a, const WidgetContainer* b, bool& decided) const;

    ChildList mChildren;
    WidgetManagerBase* mManager = nullptr;
    WidgetContainer* mParent = nullptr;
    WalkCursor* mWalks = nullptr;
    bool mDirty = false;
    bool mSeeThrough = false;
    bool mClipChildren = true;
    unsigned mAddMask = 0;
    unsigned mRemoveMask = 0;
    int mOverlayThreshold = 0;
    int mZOrder = 0;
};

template <class Visit> void WidgetContainer::WalkChildren(Visit&& visit) {
    WalkCursor cursor;
    cursor.position = mChildren.begin();
    cursor.outer = mWalks;
    mWalks = &cursor;
    struct Restore {
        WidgetContainer* self;
        WalkCursor* cursor;
        ~Restore() { self->mWalks = cursor->outer; }
    } restore{this, &cursor};
    while (cursor.position != mChildren.end()) {
        cursor.advanced = false;
        WidgetContainer* child = *cursor.position;
        visit(child);
        // A child unlinked during the visit has already moved the position on.
        if (!cursor.advanced)
            ++cursor.position;
    }
}

} // namespace Ruba
