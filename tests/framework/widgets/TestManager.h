/*
 * Stands at the top of a widget tree and turns requests from the widgets into lines of a shared
 * CallLog, so tests can check which calls came and in what order. Tests set the public fields to
 * choose the modal, popup and overlay answers, and the modal fields also shape the flags that
 * Words hands to each walk.
 */
#pragma once
// The root of the test trees: a 1024x768 manager that records what the containers ask of it
// and drives the walks the way the real manager does.
#include "CallLog.h"
#include "RecordingWidget.h"

#include "framework/widgets/WidgetManagerBase.h"

#include <climits>

class TestManager : public Ruba::WidgetManagerBase {
public:
    explicit TestManager(CallLog& log) : mLog(log) {
        mWidth = 1024;
        mHeight = 768;
    }

    static constexpr unsigned kBaseFlags = 0x3D;

    Ruba::WidgetFlagWords Words() const {
        Ruba::WidgetFlagWords words;
        words.normal = kBaseFlags;
        // Removal is applied last, so a bit in both masks ends up cleared. Adding 0x2 and removing
        // 0x1 turns 0x3D into 0x3E.
        words.belowModal = (kBaseFlags | belowModalAdd) & ~belowModalRemove;
        words.pastModal = modal == nullptr;
        return words;
    }
    // One manager update: the update count moves on and the tree is walked.
    void Tick() {
        ++mUpdateCounter;
        mLastUpdate = mUpdateCounter;
        UpdateTree(Words());
    }
    void Fraction(float steps) { UpdateFractionTree(Words(), steps); }
    void DrawAll(Ruba::Graphics& graphics) { DrawTree(Words(), graphics); }

    void DropWidgetReferences(Ruba::WidgetContainer* widget) override { mLog.Add("drop " + NameOf(widget)); }
    Ruba::WidgetContainer* GetModalWidget() const override { return modal; }
    void ForgetInModalStack(Ruba::WidgetContainer* widget) override { mLog.Add("forget " + NameOf(widget)); }
    Ruba::WidgetContainer* GetPopupWidget() const override { return popup; }
    void ClearPopupWidget() override {
        mLog.Add("popup cleared");
        popup = nullptr;
    }
    int GetLowestOverlayPriority() const override { return lowestOverlay; }
    void DrawOverlays(int limit) override {
        mLog.Add("overlays below " + std::to_string(limit));
        // GetLowestOverlayPriority reports INT_MAX from here on, whatever the limit was.
        lowestOverlay = INT_MAX;
    }
    void RecheckWidgetUnderPointer() override { mLog.Add("recheck"); }

    static std::string NameOf(const Ruba::WidgetContainer* widget) {
        // The cast gives null for a null widget as well as for one of another type, so both are
        // logged as a question mark.
        auto* recording = dynamic_cast<const RecordingWidget*>(widget);
        return recording ? recording->Name() : std::string("?");
    }

    Ruba::WidgetContainer* modal = nullptr;
    Ruba::WidgetContainer* popup = nullptr;
    unsigned belowModalAdd = 0;
    unsigned belowModalRemove = 0;
    int lowestOverlay = INT_MAX;

private:
    CallLog& mLog;
};
