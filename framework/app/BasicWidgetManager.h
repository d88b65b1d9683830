#pragma once
// A plain root for programs that want the widget tree updated and drawn with every walk
// switched on (no modal layer, no overlays) but route no input to widgets; it remembers the
// pointer. The application base itself starts with the full widget manager (pointer and
// keyboard routing, focus, dialogs); a program plugs this one in through
// RubaAppBase::CreateWidgetManager, as the application tests do to watch raw input.
#include "framework/app/AppWidgetManager.h"

namespace Ruba {

class RubaAppBase;

class BasicWidgetManager : public AppWidgetManager {
public:
    // Update, draw, clip, mouse and keyboard walks on.
    static constexpr unsigned kBaseFlags = 0x3D;

    explicit BasicWidgetManager(RubaAppBase* application) : mApplication(application) {}

    void SetScreenArea(const IntRect& area, const IntRect& inputArea) override;
    bool UpdateFrame() override;
    bool UpdateFrameF(float steps) override;
    bool DrawScreen(Graphics& graphics) override;
    bool HandleMouseMove(int x, int y) override;
    bool HandleMouseDown(int x, int y, int button) override;
    bool HandleMouseUp(int x, int y, int button) override;
    void HandleMouseWheel(int) override {}
    bool HandleKeyDown(int) override { return true; }
    bool HandleKeyUp(int) override { return true; }
    bool HandleKeyChar(int) override { return true; }
    int GetLastPointerX() const override { return mPointerX; }
    int GetLastPointerY() const override { return mPointerY; }

    WidgetContainer* GetModalWidget() const override { return nullptr; }
    void ForgetInModalStack(WidgetContainer*) override {}
    WidgetContainer* GetPopupWidget() const override { return nullptr; }
    void ClearPopupWidget() override {}
    int GetLowestOverlayPriority() const override;
    void DrawOverlays(int) override {}
    void RecheckWidgetUnderPointer() override {}

    RubaAppBase* GetApplication() const { return mApplication; }
    const IntRect& GetScreenArea() const { return mScreenArea; }

private:
    WidgetFlagWords Words() const;

    RubaAppBase* mApplication;
    IntRect mScreenArea;
    int mPointerX = 0;
    int mPointerY = 0;
};

} // namespace Ruba
