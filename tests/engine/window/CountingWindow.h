/*
 * Supplies a ZWindow with no real window behind it, for tests that need to see whether certain
 * calls reach it. Two overrides raise public counters, which a test reads directly. The remaining
 * overrides ignore their arguments and return fixed answers, so a setter has no effect on a later
 * getter.
 */
#pragma once
// A window that only counts the calls the system services make on the current window.
#include "engine/system/ZMatrix.h"
#include "engine/window/ZWindow.h"

class CountingWindow : public ZWindow {
public:
    // Starts at zero for each new object and is not reset here, so a test that reuses a window
    // must compare against an earlier value or clear the field itself.
    int processEventsCalls = 0;
    int suspendCalls = 0;

    // Counts the call but handles no messages, so queued input stays where it is.
    void processEvents() override { ++processEventsCalls; }
    void suspendFullScreen() override { ++suspendCalls; }

    void setAspectCorrection(bool) override {}
    void setMinimumRequirements(int, uint32_t, int32_t) override {}
    int getDesktopWidth() override { return 0; }
    int getDesktopHeight() override { return 0; }
    int getDisplayFrequency() override { return 60; }
    bool canFitWindow(int, int) override { return true; }
    // Creation reports failure, in keeping with the null handle and the zero sizes below; code
    // under test must be given this object directly.
    bool createGameWindow(int, int, int, bool, const char*, int32_t, bool) override { return false; }
    bool toggleFullScreen(bool) override { return true; }
    void resizeBackBuffer(int, int) override {}
    void setTitle(const char*) override {}
    void setFadeLevel(float) override {}
    // Stays false even after setQuitRequested(true), because that setter stores nothing.
    bool isQuitRequested() override { return false; }
    void setQuitRequested(bool) override {}
    void terminate() override {}
    bool hasFocus() override { return true; }
    ZWindowHandle getWindowHandle() override { return nullptr; }
    bool isHardwareAccelerated() override { return true; }
    bool isWidescreenCorrected() override { return false; }
    void minimize() override {}
    void restore() override {}
    int getGameWidth() override { return 0; }
    int getGameHeight() override { return 0; }
    int getActualWidth() override { return 0; }
    int getActualHeight() override { return 0; }
    int getColorDepth() override { return 32; }
    int getVideoMemory() override { return 0; }
    int getAvailableTextureMemory() override { return 0; }
    // Leaves the caller's buffer untouched, so the caller must initialise it before reading it as
    // a string.
    void getAdapterName(char*, int) override {}
    // Reports success without writing either size; both variables keep the values the caller gave
    // them.
    bool getMaxTextureSize(int*, int*) override { return true; }
    bool supportsNonSquareTextures() override { return true; }
    void setMaxFrameRate(int) override {}
    void resetFrameTiming() override {}
    double getAverageFrameTime() override { return 0; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float, float, float, float, bool) override {}
    void resetWorldView() override {}
    void setWorldMatrix(const ZMatrix&) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void set3DStates(bool, bool, int) override {}
    int32_t setTransform(int, const ZMatrix&) override { return 0; }
    void setAmbientLight(float, float, float, float) override {}
    void setLight(unsigned, const ZLight*) override {}
    void setMaterialColor(float, float, float, float) override {}
    void end3D() override {}
    void flipBackBuffer(bool) override {}
    void setMessageFilter(ZMessageFilter) override {}
    void setEventCallback(ZEventCallback) override {}
    void setDrawOwnPointer(bool) override {}
    bool isOwnPointerVisible() override { return false; }
    bool saveBackBuffer(const char*, int, int, int) override { return false; }
    void setPixelShader(ZPixelShader*) override {}
    void setPixelShaderConstant(unsigned, const float*) override {}
    bool isTouchMode() override { return false; }
    void setTouchMode(bool) override {}
};
