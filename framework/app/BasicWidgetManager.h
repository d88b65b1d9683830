#pragma once
// The root the application base starts with: it updates and draws the widget tree with every
// walk switched on (no modal layer, no overlays) and remembers the pointer, but routes no input
// to widgets. A game that needs pointer and keyboard routing, focus and dialogs plugs in the
// full widget manager through RubaAppBase::CreateWidgetManager.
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
