// appcheck [--seconds N] [--no-guard] [--direct]: an application on the framework's application base. It
// opens a 640 x 480 window, draws a few panels through the widget tree, prints "frame drawn"
// once its first frames are on the screen and runs until the window is closed (or N seconds of
// application time have passed). A second copy started meanwhile brings the first one's window
// forward, prints "not started" and ends. --direct draws straight to the back buffer instead
// of through the screen image. The exit code is 0 in every case.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/app/AppWidgetManager.h"
#include "framework/app/RubaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/widgets/WidgetContainer.h"

namespace {

// A panel of one colour with a lighter band that slides along it.
class Panel : public Ruba::WidgetContainer {
public:
    Panel(int x, int y, int w, int h, Color color) : mColor(color) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }
    void Update() override {
        mPhase = (mPhase + 1) % 200;
        Invalidate();
    }
    void Draw(Ruba::Graphics& graphics) override {
        graphics.SetColor(mColor);
        graphics.FillRect(0, 0, mWidth, mHeight);
        graphics.SetColor(Color(255, 255, 255, 96));
        graphics.FillRect(mPhase * mWidth / 200, 0, mWidth / 8, mHeight);
    }

private:
    Color mColor;
    int mPhase = 0;
};

class CheckApp : public Ruba::RubaAppBase {
public:
    explicit CheckApp(int seconds) : mSeconds(seconds) {
        SetTitle(u"appcheck");
        SetScreenSize(640, 480);
        mWindowed = true;
    }

    void OnInitDone() override {
        const Color colors[] = {Color(40, 110, 60), Color(180, 70, 46), Color(60, 80, 160),
                                Color(220, 190, 90)};
        for (int i = 0; i < 4; ++i) {
            mPanels.push_back(
                std::make_unique<Panel>(40 + (i % 2) * 290, 40 + (i / 2) * 210, 270, 190, colors[i]));
            GetWidgetManager()->AddWidget(mPanels.back().get());
        }
    }
    void OnShutdown() override {
        for (auto& panel : mPanels)
            GetWidgetManager()->RemoveWidget(panel.get());
        mPanels.clear();
    }
    void RenderFrame(int* lastMeasure, double* timeDebt) override {
        RubaAppBase::RenderFrame(lastMeasure, timeDebt);
        if (++mFrames == 3) {
            std::printf("frame drawn\n");
            std::fflush(stdout);
        }
        if (mSeconds > 0 && GetAppTimeMs() >= mSeconds * 1000)
            RequestShutdown();
    }

private:
    int mSeconds;
    int mFrames = 0;
    std::vector<std::unique_ptr<Panel>> mPanels;
};

} // namespace

int main(int argc, char** argv) {
    int seconds = 0;
    bool guard = true;
    bool direct = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--no-guard") == 0)
            guard = false;
        else if (std::strcmp(argv[i], "--direct") == 0)
            direct = true;
    }
    gProductName = u"appcheck";
    auto app = std::make_unique<CheckApp>(seconds);
    app->SetSingleInstanceGuard(guard);
    app->SetRenderToImage(!direct);
    if (!app->Init()) {
        std::printf("not started\n");
        return 0;
    }
    app->RunMainLoop();
    std::printf("closed\n");
    return 0;
}
