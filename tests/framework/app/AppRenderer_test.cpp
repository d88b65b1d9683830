// The application on the engine's own renderers: when the Direct3D 9 library is missing it
// starts on Direct3D 8 and draws its widget tree there; when neither library is there, no
// renderer starts and Init fails quietly.
#include <gtest/gtest.h>

#include "AppTestSupport.h"

#include "engine/batch/ZBatchD3D.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/image/ZImage.h"
#include "engine/window/ZWindowD3D.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetContainer.h"
#include "platform/system/Modules.h"

using namespace apptest;

namespace {

// A widget that fills its rectangle at every frame.
class FilledWidget : public Ruba::WidgetContainer {
public:
    FilledWidget(int x, int y, int w, int h, Color color) : mColor(color) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }
    // Fills from (0, 0) although the widget sits at (mX, mY): the graphics arrives already moved
    // to the widget's corner, which the pixel checks below rely on.
    void Draw(Ruba::Graphics& graphics) override {
        graphics.SetColor(mColor);
        graphics.FillRect(0, 0, mWidth, mHeight);
    }
    // Asks for a redraw at every update, so frames keep being presented until the test has counted
    // enough of them.
    void Update() override { Invalidate(); }

private:
    Color mColor;
};

class AppRendererTest : public AppTest {
protected:
    // The base destroys the application first, so it still shuts down with the libraries the test
    // left it. Module availability outlives a test, so without the reset the next one would find
    // the libraries missing too.
    void TearDown() override {
        AppTest::TearDown();
        Platform::resetModuleAvailability();
    }
};

TEST_F(AppRendererTest, WithoutDirect3D9TheApplicationRunsOnDirect3D8) {
    testsupport::TraceCapture trace;
    // Has to come before Init, which is where the renderers are tried.
    Platform::setModuleAvailable(u"d3d9.dll", false);
    TestApp& a = Make();
    // Without this the software device would stand in for type 3 and succeed at once, and the
    // fallback would never run.
    a.realRenderers = true;
    ASSERT_TRUE(a.Init());
    EXPECT_EQ(a.rendererAsks, (std::vector<int>{3, 0}));
    EXPECT_EQ(a.GetRendererType(), 0);
    auto* window = dynamic_cast<ZWindowD3D*>(a.GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(trace.contains("D3D9: couldn't open d3d9.dll, ERROR"));
    // This error belongs to the case where no renderer is left. A fallback that works must not
    // report it.
    EXPECT_FALSE(trace.contains("Error: Creating Render Device!"));
    // The screen image is a Direct3D 8 render target.
    ASSERT_TRUE(a.IsRenderingToImage());
    EXPECT_NE(dynamic_cast<ZGraphicD3D*>(a.GetScreenImage()->GetTexture()), nullptr);

    auto widget = std::make_unique<FilledWidget>(40, 30, 20, 10, Color(0, 0, 255));
    a.GetWidgetManager()->AddWidget(widget.get());
    // A backstop: if three frames are never presented, the loop still ends after 1000 ms and the
    // width check below fails.
    a.stopAtTime = 1000;
    a.SetStartLoadingThread(false);
    ZImage frame;
    a.onTick = [&frame, window](TestApp& testApp) {
        // Ticks run between frames, so the back buffer is read after at least three complete
        // presents. The width is 0 only until the first capture, which keeps a later tick from
        // taking a second one.
        if (testApp.Count('D') >= 3 && frame.getWidth() == 0) {
            window->getBackBufferAsImage(320, 240, frame);
            testApp.RequestShutdown();
        }
    };
    a.RunMainLoop();
    ASSERT_EQ(frame.getWidth(), 320);
    // Rows are 320 pixels long, so (45, 35) is element 35 * 320 + 45 = 11245. The mask drops the
    // top byte, which the test does not care about.
    auto at = [&frame](int x, int y) { return frame.getPixels()[y * 320 + x] & 0x00FFFFFFu; };
    EXPECT_EQ(at(45, 35), 0x00FF0000u); // blue, engine layout (red in the low byte)
    // The widget covers x 40 to 59 and y 30 to 39: this is its last pixel, and (60, 35) is the
    // first one past its right edge.
    EXPECT_EQ(at(59, 39), 0x00FF0000u);
    EXPECT_EQ(at(60, 35), 0x00000000u);
    // The test owns the widget and frees it on return, before TearDown destroys the application,
    // so the manager has to let go of it here.
    a.GetWidgetManager()->RemoveWidget(widget.get());
}

TEST_F(AppRendererTest, WithNeitherLibraryNoRendererStarts) {
    testsupport::TraceCapture trace;
    Platform::setModuleAvailable(u"d3d9.dll", false);
    Platform::setModuleAvailable(u"d3d8.dll", false);
    TestApp& a = Make();
    a.realRenderers = true;
    EXPECT_FALSE(a.Init());
    // Type 0 is tried only after type 3 has failed, and no further type is asked for after that.
    EXPECT_EQ(a.rendererAsks, (std::vector<int>{3, 0}));
    EXPECT_EQ(a.GetWindow(), nullptr);
    EXPECT_TRUE(trace.contains("D3D9: couldn't open d3d9.dll, ERROR"));
    EXPECT_TRUE(trace.contains("D3D8: couldn't open d3d8.dll, ERROR"));
    EXPECT_TRUE(trace.contains("Error: Creating Render Device!"));
    EXPECT_TRUE(a.IsShuttingDown());
    EXPECT_EQ(Platform::recordedMessageBoxes().size(), 0u);
}

} // namespace
