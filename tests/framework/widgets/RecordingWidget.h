/*
 * Logs the calls a container gets while its tree is updated, drawn, attached or changed, and lets
 * a test act in the middle of such a walk. Update, UpdateFraction and Draw write their entry first
 * and then run the matching hook if one is set, so whatever the hook causes is logged after the
 * call that triggered it. The log is held by reference and has to outlive the widget, because the
 * destructor writes to it as well.
 */
#pragma once
// A container that records every tree call it receives and can run a hook from inside its
// update, fractional update or draw, to change the tree while a walk stands on it.
#include "CallLog.h"
#include "TestGraphics.h"

#include "framework/widgets/WidgetContainer.h"

#include <functional>
#include <string>

class RecordingWidget : public Ruba::WidgetContainer {
public:
    RecordingWidget(CallLog& log, std::string name, IntRect rect = IntRect(0, 0, 10, 10), int zOrder = 0)
        : mLog(log), mName(std::move(name)) {
        SetRect(rect);
        SetZOrder(zOrder);
    }
    ~RecordingWidget() override { mLog.Add("destroyed " + mName); }

    const std::string& Name() const { return mName; }
    void SetRect(const IntRect& rect) {
        mX = rect.x;
        mY = rect.y;
        mWidth = rect.width;
        mHeight = rect.height;
    }
    void SetShown(bool visible) { mVisible = visible; }
    void SetAlpha(bool alpha) { mHasAlpha = alpha; }

    void Update() override {
        WidgetContainer::Update();
        mLog.Add("update " + mName);
        if (onUpdate)
            onUpdate();
    }
    // Unlike Update, this does not call the base, and neither does Draw.
    void UpdateFraction(float steps) override {
        mLog.Add("fraction " + mName);
        lastSteps = steps;
        if (onFraction)
            onFraction();
    }
    void Draw(Ruba::Graphics& graphics) override {
        mLog.Add("draw " + mName);
        // The graphics state is copied before the hook runs, so it shows what the caller passed
        // in.
        drawnWith = CountingGraphics::StateOf(graphics);
        if (onDraw)
            onDraw();
    }
    void OnAttachedToManager(Ruba::WidgetManagerBase* manager) override {
        mLog.Add("attached " + mName);
        WidgetContainer::OnAttachedToManager(manager);
    }
    // The entry is written before the base runs, so this widget's line precedes any the base
    // brings about.
    void OnDetachedFromManager(Ruba::WidgetManagerBase* manager) override {
        mLog.Add("detached " + mName);
        WidgetContainer::OnDetachedFromManager(manager);
    }
    void OnTreeChanged() override { mLog.Add("tree changed " + mName); }
    void OnZOrderChanged() override { mLog.Add("z order changed " + mName); }

    std::function<void()> onUpdate;
    std::function<void()> onFraction;
    std::function<void()> onDraw;
    // This and lastSteps hold the values of the latest call only; earlier ones are overwritten.
    CountingGraphics::State drawnWith;
    float lastSteps = 0.0f;

private:
    CallLog& mLog;
    std::string mName;
};
