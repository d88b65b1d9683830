// Starting a renderer the way the application does: Direct3D 9 first, then Direct3D 8. The
// Direct3D libraries are loaded by name, so either can be missing (or lack its entry point);
// the window then fails with the library's diagnostic and the next type is tried. Also the
// files dropped on a resizable window, which reach the window's list.
#include "engine/batch/ZBatchD3D.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Clock.h"
#include "platform/system/Modules.h"
#include "platform/system/TraceSink.h"
#include "platform/window/Display.h"
#include "platform/window/InputInjection.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh simulated platform: Direct3D seams, library availability, clock, desktop
// and message queue. Tests first switch libraries off, then create windows either through start()
// or directly, and read the outcome from the window, the globals and the collected traces.
class ZRendererFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion here skips the test body, since none of the tests can run without
        // window video.
        ASSERT_TRUE(Platform::windowVideoAvailable());
        Platform::D3D9::Seams9::reset();
        Platform::resetModuleAvailability();
        Platform::setVirtualClock(true);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::clearMessageQueue();
        // The sink captures this fixture and appends to its traces, so TearDown has to remove it
        // before the fixture is destroyed.
        Platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The window goes first, while the sink, the modules and the Direct3D seams it may use
        // during its destruction are still in place.
        window.reset();
        Platform::setTraceSink(nullptr);
        Platform::resetModuleAvailability();
        Platform::clearMessageQueue();
        Platform::D3D9::Seams9::reset();
        Platform::setVirtualClock(false);
    }

    // The application's start: each type in turn until a window is created; the type that
    // started, or -1 when none did.
    int start() {
        // The order is the preference: Direct3D 8 is reached only after Direct3D 9 has failed.
        for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8}) {
            window.reset(ZSystem::createWindow(type, 1));
            if (window == nullptr)
                continue;
            // Set before creation so that the correction setting is already in place when the game
            // window is made.
            window->setAspectCorrection(true);
            if (window->createGameWindow(640, 480, 32, true, "Fallback", 0, false))
                return type;
            // Destroys the failed window before the next one is constructed. Leaving this to the
            // reset at the top of the loop would build the new window while the old one still
            // existed. It also leaves the pointer null when the last type fails.
            window.reset();
        }
        return -1;
    }

    // Looks for an exact, complete line among those collected so far, at any position.
    bool traced(const std::string& line) const {
        return std::find(traces.begin(), traces.end(), line) != traces.end();
    }

    std::unique_ptr<ZWindow> window;
    std::vector<std::string> traces;
};

TEST_F(ZRendererFallbackTest, MissingLibraryOrEntryPointFailsWithItsDiagnostic) {
    struct Case {
        const char* name;
        // The last row writes the name in capitals while other tests use d3d8.dll; both must act
        // on the same library, so letter case may not matter.
        const char16_t* library;
        const char* entry; // null: the whole library is missing
        int type;
        const char* trace;
    } cases[] = {
        {"no d3d9.dll", u"d3d9.dll", nullptr, ZSystem::kRendererD3D9, "D3D9: couldn't open d3d9.dll, ERROR"},
        {"no Direct3DCreate9", u"d3d9.dll", "Direct3DCreate9", ZSystem::kRendererD3D9,
         "D3D9: couldn't map Direct3DCreate9, ERROR"},
        {"no d3d8.dll", u"d3d8.dll", nullptr, ZSystem::kRendererD3D8, "D3D8: couldn't open d3d8.dll, ERROR"},
        {"no Direct3DCreate8", u"D3D8.DLL", "Direct3DCreate8", ZSystem::kRendererD3D8,
         "D3D8: couldn't map Direct3DCreate8, ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so that just one library or entry point is missing at a time.
        Platform::resetModuleAvailability();
        if (c.entry != nullptr)
            Platform::setExportAvailable(c.library, c.entry, false);
        else
            Platform::setModuleAvailable(c.library, false);
        // Without this, a line from an earlier case could satisfy the check below.
        traces.clear();
        window.reset(ZSystem::createWindow(c.type, 1));
        // Constructing the window object must succeed even with the library missing; the failure
        // belongs to createGameWindow.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->createGameWindow(640, 480, 32, true, "Fallback", 0, false));
        EXPECT_TRUE(traced(c.trace)) << c.trace;
        // Nothing is left: no window, not the current one, the library given back.
        EXPECT_EQ(window->getWindowHandle(), nullptr);
        EXPECT_EQ(gCurrentWindow, nullptr);
        // Matters most for a missing entry point: there the library was opened before the failure,
        // so its reference has to be released again.
        EXPECT_EQ(Platform::moduleReferences(c.library), 0);
        window.reset();
    }
}

TEST_F(ZRendererFallbackTest, WithoutDirect3D9TheGameStartsOnDirect3D8AndDraws) {
    Platform::setModuleAvailable(u"d3d9.dll", false);
    ASSERT_EQ(start(), ZSystem::kRendererD3D8);
    EXPECT_TRUE(traced("D3D9: couldn't open d3d9.dll, ERROR"));
    // The factory calls below take no renderer argument, and the casts after them check that they
    // made Direct3D 8 objects.
    EXPECT_EQ(gRendererType, ZSystem::kRendererD3D8);
    EXPECT_NE(dynamic_cast<ZWindowD3D*>(window.get()), nullptr);
    EXPECT_EQ(gCurrentWindow, window.get());

    // Everything made from now on is Direct3D 8, and a frame drawn with it reads back.
    std::unique_ptr<ZGraphic> picture(ZSystem::createGraphic());
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    ASSERT_NE(dynamic_cast<ZGraphicD3D*>(picture.get()), nullptr);
    ASSERT_NE(dynamic_cast<ZBatchD3D*>(batch.get()), nullptr);
    const uint32_t blue = ZImage::pack(0, 0, 255, 255);
    std::vector<uint32_t> pixels(16 * 16, blue);
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 16, 16, true, false, false, nullptr));
    ASSERT_TRUE(batch->allocateBuffer(60, ZBatch::kDynamicTransformed));
    // This black is what the pixel just outside the picture is expected to show.
    window->setClearColor(0, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    batch->beginBatch(picture.get());
    batch->blitRect(0, 0, 16, 16, 300, 200, false, false);
    batch->endBatch();
    ZImage frame;
    // The frame is read before the flip, while the drawn picture is still in the back buffer.
    ASSERT_TRUE(static_cast<ZWindowD3D*>(window.get())->getBackBufferAsImage(640, 480, frame));
    // Pixels are stored row by row, so the index is y * 640 + x. The 16x16 picture at (300, 200)
    // covers x 300 to 315 and y 200 to 215: its first and last pixels are blue, and (316, 216) is
    // the first one diagonally past the corner.
    EXPECT_EQ(frame.getPixels()[200 * 640 + 300], blue);
    EXPECT_EQ(frame.getPixels()[215 * 640 + 315], blue);
    EXPECT_EQ(frame.getPixels()[216 * 640 + 316], ZImage::pack(0, 0, 0, 255));
    window->flipBackBuffer(false);
    // After a flip the window must already be in a scene again, ready for the next frame's
    // drawing.
    EXPECT_TRUE(static_cast<ZWindowD3D*>(window.get())->isInScene());
}

TEST_F(ZRendererFallbackTest, WithDirect3D9PresentDirect3D8IsNeverTried) {
    ASSERT_EQ(start(), ZSystem::kRendererD3D9);
    // Zero references show that the Direct3D 8 library is not held, and the single Direct3D 9
    // reference belongs to the running window.
    EXPECT_EQ(Platform::moduleReferences(u"d3d8.dll"), 0);
    EXPECT_EQ(Platform::moduleReferences(u"d3d9.dll"), 1);
}

TEST_F(ZRendererFallbackTest, WithNeitherNoRendererStarts) {
    Platform::setModuleAvailable(u"d3d9.dll", false);
    Platform::setModuleAvailable(u"d3d8.dll", false);
    // Both traces must be present, which shows that each type was really attempted before start()
    // gave up.
    EXPECT_EQ(start(), -1);
    EXPECT_TRUE(traced("D3D9: couldn't open d3d9.dll, ERROR"));
    EXPECT_TRUE(traced("D3D8: couldn't open d3d8.dll, ERROR"));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(gCurrentWindow, nullptr);
    // The last attempt leaves the type at Direct3D 8.
    EXPECT_EQ(gRendererType, ZSystem::kRendererD3D8);
}

TEST_F(ZRendererFallbackTest, FilesDroppedOnAResizableWindowReachIt) {
    window.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "Drop", 0, true));
    const Platform::WindowHandle handle = window->getWindowHandle();
    // The pointer is placed before the drop because the dropped files are expected to report this
    // position.
    Platform::injectMouseMove(handle, 120, 80);
    // 5 + 300 + 4 = 309 characters, longer than the classic Windows path limit of 260, so a fixed
    // buffer of that size would cut it.
    const std::string longName = "/tmp/" + std::string(300, 'x') + ".xml";
    // The second name holds the two UTF-8 bytes C3 A9, which must arrive as the single UTF-16 unit
    // 00E9.
    Platform::injectDropFiles(handle, {"/tmp/level_1.xml", "/tmp/caf\xC3\xA9.png", longName});
    window->processEvents();
    // A reference into the current window, so it must not be used once that window is replaced
    // further down.
    const std::vector<ZDroppedFile>& dropped = window->droppedFiles();
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0].path, u"/tmp/level_1.xml");
    EXPECT_EQ(dropped[1].path, u"/tmp/caf\u00E9.png");
    EXPECT_EQ(dropped[2].path.size(), longName.size()) << "a long path is kept whole";
    EXPECT_EQ(dropped[0].x, 120);
    EXPECT_EQ(dropped[0].y, 80);

    // The Direct3D 8 window is never resizable and takes no files.
    window.reset(ZSystem::createWindow(ZSystem::kRendererD3D8, 1));
    // Resizing is requested here too, and creation must still succeed; the empty list afterwards
    // shows that the drop was not taken.
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "Drop", 0, true));
    Platform::injectDropFiles(window->getWindowHandle(), {"/tmp/level_2.xml"});
    window->processEvents();
    EXPECT_TRUE(window->droppedFiles().empty());
}

} // namespace
