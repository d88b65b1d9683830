// One main-loop pass of the application base (a fixed update, the fractional update, drawing
// the widget tree into the screen image and presenting it on the software device) for a tree
// of 1,000 trivial widgets, each filling a 4 x 4 square, with the tree drawn in every pass. Beside the pass
// time it reports the device's own share: the same squares drawn straight on the screen image's surface,
// copied and presented; the framework's overhead is the difference. As that difference is small beside the
// frame's raster work, the tree walks are also measured alone, with and without the squares'
// drawing calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/app/RubaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/widgets/WidgetContainer.h"

namespace {

constexpr int kWidgets = 1000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class Square : public Ruba::WidgetContainer {
public:
    Square(int x, int y) {
        mX = x;
        mY = y;
        mWidth = 4;
        mHeight = 4;
    }
    void Update() override { ++mUpdates; }
    void Draw(Ruba::Graphics& graphics) override {
        if (!sDrawing)
            return;
        graphics.SetColor(Color(200, 120, 40));
        graphics.FillRect(0, 0, 4, 4);
    }
    // Off: the squares make no drawing call, so only the framework's walks remain.
    static inline bool sDrawing = true;

private:
    int mUpdates = 0;
};

class BenchApp : public Ruba::RubaAppBase {
public:
    BenchApp() {
        SetSingleInstanceGuard(false);
        SetCheckDesktopSize(false);
        SetStartLoadingThread(false);
        SetScreenSize(kWidth, kHeight);
        mWindowed = true;
    }
    void Pass() {
        int lastMeasure = 0;
        double debt = 0.0;
        UpdateTick();
        UpdateFraction(1.0f);
        // Something changed in this pass, so the whole tree is drawn.
        GetWidgetManager()->SetDirty(true);
        DrawWidgets(GetGraphics());
        RenderFrame(&lastMeasure, &debt);
    }
    // What the device does for the same picture without the framework around it.
    void DeviceOnly() {
        ZWindow* window = GetWindow();
        ZGraphic* screen = GetScreenImage()->GetTexture();
        Ruba::Graphics::EndRenderTargetImage();
        screen->beginRenderToTarget();
        window->setWorldView(0.0f, 0.0f, 0.0f, 1.0f, true);
        for (int i = 0; i < kWidgets; ++i) {
            const float x = static_cast<float>((i % 40) * 25);
            const float y = static_cast<float>((i / 40) * 30);
            screen->drawRect(x, y, x + 4.0f, y + 4.0f, 200 / 255.0f, 120 / 255.0f, 40 / 255.0f, 1.0f);
        }
        screen->endRenderToTarget();
        screen->setTextureQuality(true);
        screen->setTextureWrap(2);
        screen->blitRect(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 0, 0, false,
                         false);
        window->flipBackBuffer(false);
    }
};

struct Fixture {
    Fixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        gProductName = u"appbench";
        app = std::make_unique<BenchApp>();
        ok = app->Init();
        if (!ok)
            return;
        for (int i = 0; i < kWidgets; ++i) {
            squares.push_back(std::make_unique<Square>((i % 40) * 25, (i / 40) * 30));
            app->GetWidgetManager()->AddWidget(squares.back().get());
        }
    }
    ~Fixture() {
        if (ok)
            for (auto& square : squares)
                app->GetWidgetManager()->RemoveWidget(square.get());
    }
    std::unique_ptr<BenchApp> app;
    std::vector<std::unique_ptr<Square>> squares;
    bool ok = false;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Processor time of the whole process (raster workers included) per call: unlike the wall
// clock it does not grow while other programs have the processor.
double MillisecondsPer(int count, const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < count; ++i)
        work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / count;
}

void BM_MainLoopPass1000Widgets(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) {
        state.SkipWithError("the application did not start");
        return;
    }
    for (int i = 0; i < 5; ++i)
        f.app->Pass();
    for (auto _ : state)
        f.app->Pass();
    // Measured side by side after the timed loop, so that both see the same warm device.
    // The best of interleaved rounds: the machine's other work only ever adds time.
    double pass = 1e9, device = 1e9;
    for (int round = 0; round < 15; ++round) {
        pass = std::min(pass, MillisecondsPer(4, [&] { f.app->Pass(); }));
        device = std::min(device, MillisecondsPer(4, [&] { f.app->DeviceOnly(); }));
    }
    state.counters["pass_cpu_ms"] = pass;
    state.counters["device_cpu_ms"] = device;
    state.counters["framework_overhead_ms"] = pass - device;
}
BENCHMARK(BM_MainLoopPass1000Widgets)->Unit(benchmark::kMillisecond);

void BM_DeviceOnly1000Squares(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) {
        state.SkipWithError("the application did not start");
        return;
    }
    for (auto _ : state)
        f.app->DeviceOnly();
}
BENCHMARK(BM_DeviceOnly1000Squares)->Unit(benchmark::kMillisecond);

// The framework's side of a pass alone: the update and fractional-update walks and the draw
// walk with its 1,000 drawing calls (each a 4 x 4 fill on the device), without the frame's
// clear, copy and present. An upper bound of the framework's overhead per pass.
void BM_TreeWalks1000Widgets(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) {
        state.SkipWithError("the application did not start");
        return;
    }
    Ruba::AppWidgetManager* widgets = f.app->GetWidgetManager();
    Ruba::Graphics* graphics = f.app->GetGraphics();
    for (auto _ : state) {
        widgets->UpdateFrame();
        widgets->UpdateFrameF(1.0f);
        widgets->SetDirty(true);
        graphics->PrepareDraw();
        benchmark::DoNotOptimize(widgets->DrawScreen(*graphics));
    }
}
BENCHMARK(BM_TreeWalks1000Widgets)->Unit(benchmark::kMillisecond);

// The same walks with widgets that draw nothing: the framework's own cost per pass, with no
// device work at all.
void BM_TreeWalks1000WidgetsNoDrawing(benchmark::State& state) {
    Square::sDrawing = false;
    BM_TreeWalks1000Widgets(state);
    Square::sDrawing = true;
}
BENCHMARK(BM_TreeWalks1000WidgetsNoDrawing)->Unit(benchmark::kMillisecond);

} // namespace
