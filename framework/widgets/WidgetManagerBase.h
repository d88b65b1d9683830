#pragma once
// The root of a widget tree as the tree itself sees it: the services the containers ask of
// their manager while they walk, attach, detach and draw. The widget manager derives from
// this and keeps the state behind these operations (update count, modal widget and its
// stack, popup widget, overlay queue, the widget under the pointer).
#include "framework/widgets/WidgetContainer.h"

namespace Ruba {

class WidgetManagerBase : public WidgetContainer {
public:
    // The root is its own manager; its update count is its container update counter.
    WidgetManagerBase() { BecomeOwnManager(this); }

    // The widget that widgets drawn before it are below (null when none).
    virtual WidgetContainer* GetModalWidget() const = 0;
    // Forgets `widget` as the previous modal or previous focus widget of every modal layer.
    virtual void ForgetInModalStack(WidgetContainer* widget) = 0;
    virtual WidgetContainer* GetPopupWidget() const = 0;
    virtual void ClearPopupWidget() = 0;
    // Lowest priority among the overlays queued this frame (INT_MAX when none).
    virtual int GetLowestOverlayPriority() const = 0;
    // Draws the queued overlays whose priority is below `limit`.
    virtual void DrawOverlays(int limit) = 0;
    // The tree changed under the pointer: find the widget under it again.
    virtual void RecheckWidgetUnderPointer() = 0;
    // A widget of the tree is being deleted without having been removed: every reference to
    // it is dropped without telling it anything.
    virtual void ForgetDeletedWidget(WidgetContainer* widget) { (void)widget; }
};

} // namespace Ruba
