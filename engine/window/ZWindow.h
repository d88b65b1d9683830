#pragma once
// The engine's game window together with its rendering device: one abstract interface with
// one concrete class per renderer back end, made only by ZSystem::createWindow. The order of
// the virtual operations is part of the interface and is kept as it stands.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/window/ZEvent.h"
#include "platform/window/Window.h"

struct ZMatrix;
struct ZLight;
class ZPixelShader;

using ZWindowHandle = Platform::WindowHandle;

// Called with every message before the window builds its event; false skips the event.
using ZMessageFilter = bool (*)(ZWindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

// A file dropped on a resizable window, with the drop point in client pixels.
struct ZDroppedFile {
    std::u16string path;
    int32_t x = 0;
    int32_t y = 0;
};

class ZWindow {
public:
    ZWindow() = default;
    ZWindow(const ZWindow&) = delete;
    ZWindow& operator=(const ZWindow&) = delete;

    virtual ~ZWindow();
    virtual void setAspectCorrection(bool enabled) = 0;
    virtual void setMinimumRequirements(int textureSize, uint32_t videoMemoryBytes,
                                        int32_t renderTargets) = 0;
    virtual int getDesktopWidth() = 0;
    virtual int getDesktopHeight() = 0;
    virtual int getDisplayFrequency() = 0;
    virtual bool canFitWindow(int width, int height) = 0;
    virtual bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                                  int32_t ignored, bool resizable) = 0;
    virtual bool toggleFullScreen(bool fullScreen) = 0;
    virtual void resizeBackBuffer(int width, int height) = 0;
    virtual void setTitle(const char* title) = 0;
    virtual void setFadeLevel(float level) = 0;
    virtual void emptyHookA(int32_t) {}
    virtual void emptyHookB(int32_t) {}
    virtual bool isQuitRequested() = 0;
    virtual void setQuitRequested(bool requested) = 0;
    virtual void terminate() = 0;
    virtual bool hasFocus() = 0;
    virtual ZWindowHandle getWindowHandle() = 0;
    virtual bool isHardwareAccelerated() = 0;
    virtual bool isWidescreenCorrected() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual int getGameWidth() = 0;
    virtual int getGameHeight() = 0;
    virtual int getActualWidth() = 0;
    virtual int getActualHeight() = 0;
    virtual int getColorDepth() = 0;
    virtual int getVideoMemory() = 0;            // KB
    virtual int getAvailableTextureMemory() = 0; // KB
    virtual void getAdapterName(char* buffer, int length) = 0;
    virtual bool getMaxTextureSize(int* width, int* height) = 0;
    virtual bool supportsNonSquareTextures() = 0;
    virtual void emptyHookC(int32_t) {}
    virtual void setMaxFrameRate(int framesPerSecond) = 0;
    virtual void resetFrameTiming() = 0;
    virtual double getAverageFrameTime() = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void setWorldView(float x, float y, float angleDegrees, float zoom, bool clear) = 0;
    virtual void resetWorldView() = 0;
    virtual void setWorldMatrix(const ZMatrix& matrix) = 0;
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;
    virtual void set3DStates(bool clearDepth, bool depthWrite, int cullMode) = 0;
    virtual int32_t setTransform(int kind, const ZMatrix& matrix) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    virtual void setLight(unsigned index, const ZLight* light) = 0;
    virtual void setMaterialColor(float r, float g, float b, float a) = 0;
    virtual void end3D() = 0;
    virtual void processEvents() = 0;
    virtual void flipBackBuffer(bool waitWhileInactive) = 0;
    virtual void setMessageFilter(ZMessageFilter filter) = 0;
    virtual void setEventCallback(ZEventCallback callback) = 0;
    virtual void setDrawOwnPointer(bool enabled) = 0;
    virtual bool isOwnPointerVisible() = 0;
    virtual bool saveBackBuffer(const char* path, int imageFormat, int width, int height) = 0;
    virtual void setPixelShader(ZPixelShader* shader) = 0;
    virtual void setPixelShaderConstant(unsigned registerIndex, const float values[4]) = 0;
    virtual bool isTouchMode() = 0;
    virtual void setTouchMode(bool enabled) = 0;
    virtual void suspendFullScreen() = 0;
    // A frame of the current render target begins: a device that can tell which of its draws
    // are the same as in the last frame of that target draws again only where they differ.
    // Nothing changes in what the target shows. Devices without this draw everything.
    virtual void beginRegionFrame() {}

    // Files dropped on the window, appended by the window procedure; nothing reads them.
    void addDroppedFile(ZDroppedFile file) { mDroppedFiles.push_back(std::move(file)); }
    const std::vector<ZDroppedFile>& droppedFiles() const { return mDroppedFiles; }

private:
    std::vector<ZDroppedFile> mDroppedFiles;
};
