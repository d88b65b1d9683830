// The main loop of the application base and what it drives: the application clock, the fixed
// and fractional updates, drawing and presenting, the loading thread and deferred deletion.
#include "framework/app/RubaAppBase.h"

#include <algorithm>
#include <cmath>

#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/system/ZThread.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppFontLink.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/app/FpsCounter.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ImageCache.h"
#include "framework/image/RubaImage.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundServices.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/Debug.h"
#include "framework/widgets/WidgetContainer.h"

namespace Ruba {

// What one run of RunMainLoop remembers between passes.
struct MainLoopState {
    enum Step { kEvents = 0, kDecision = 1, kFractions = 2, kFinished = 3 };

    int step = kEvents;
    double timeDebt = 0.0;     // ms of real time not yet covered by updates, 0..200
    int lastMeasure = 0;       // application time of the last debt measurement; 0: none
    double fractionDebt = 0.0; // update steps owed by display pacing
    bool updatedSinceDraw = true;
    int updatesSinceDraw = 0;
    int lastCheckTime = 0; // application time of the last pacing check
    int fastWindows = 0;   // pacing checks in a row that came too fast
    int passStart = 0;
    int sleptThisPass = 0;
    bool presented = false; // a frame was presented in this run
    int lastFrameTime = 0;  // application time of the last presented frame
};

namespace {

constexpr double kMaxTimeDebtMs = 200.0;
constexpr int kMaxClockStepMs = 250;
// 100 update decisions within this time mean presentation does not wait for the display.
constexpr unsigned kPacingWindowMs = 800;
constexpr unsigned kPacingWindowUpdates = 100;
constexpr int kFastWindowsForBroken = 3;
// A scene that shows nothing new is still presented this often, so a window whose contents
// the desktop lost (covered, moved to another screen) gets them back.
constexpr int kQuietFrameMs = 1000;

double ClampDebt(double debt) {
    if (debt >= kMaxTimeDebtMs)
        debt = kMaxTimeDebtMs;
    if (debt <= 0.0)
        debt = 0.0;
    return debt;
}

void TraceCrashReport(int isAssert, unsigned code, const char* name, bool, unsigned long long,
                      const char* sourceFile, int sourceLine, int frameCount,
                      const unsigned long long* addresses, const char* const* modules) {
    DebugTrace("EXCEPTION CAUGHT: \n\tIsAssert = %s\n\tException Code: %0X\n\t%s\n\tOccurred in %s\n\tOn "
               "Line: %i\n\t",
               isAssert ? "true" : "", code, name ? name : "(null)", sourceFile ? sourceFile : "(null)",
               sourceLine);
    DebugTrace("Begin Stack Dump:");
    for (int i = 0; i < frameCount; ++i)
        DebugTrace("\n\t%llX @ %s", addresses[i], modules[i] ? modules[i] : "????");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The loop

void RubaAppBase::RunMainLoop() {
    if (mShutdownRequested)
        return;
    ZSystem::setCrashHandler(&TraceCrashReport);
    if (mStartLoadingThread)
        StartLoadingThread();
    mInMainLoop = true;
    MainLoopState loop;

    while (!mShutdownRequested && mWindow && !mWindow->isQuitRequested()) {
        // Phase 1: start the pass and work out this pass's pacing.
        if (loop.step == MainLoopState::kFinished)
            loop.step = MainLoopState::kEvents;
        loop.passStart = GetAppTimeMs();
        ++mPassNesting;
        loop.sleptThisPass = 0;
        const bool displayPacing = mWaitForVSync && !mVSyncBroken;
        double period = kUpdatePeriodMs;
        float fraction = 1.0f;
        int refresh = mWindow->getDisplayFrequency();
        if (refresh == 0)
            refresh = 60;
        if (mWaitForVSync) {
            period = 1000.0 / refresh;
            fraction = static_cast<float>(1000.0 / (refresh * kUpdatePeriodMs));
        }

        // Phase 2: one step of the pass: events, an update-or-draw decision, or the fractional
        // updates that follow an update.
        switch (loop.step) {
        case MainLoopState::kEvents:
            EventsPass(loop);
            break;
        case MainLoopState::kDecision:
            if (!mShutdownRequested)
                DecisionPass(loop, period, displayPacing, refresh);
            break;
        case MainLoopState::kFractions:
            FractionPass(loop, period, fraction, displayPacing);
            break;
        default:
            loop.step = MainLoopState::kEvents;
            break;
        }

        // Phase 3: deferred deletions and cache purges, then leave time to the loading thread.
        EndOfPass(loop);
    }

    Shutdown();
    ZSystem::setCrashHandler(nullptr);
}

void RubaAppBase::EventsPass(MainLoopState& loop) {
    mWindow->processEvents();
    if (!ProcessInputMessages(0))
        loop.step = MainLoopState::kDecision;
}

void RubaAppBase::DecisionPass(MainLoopState& loop, double period, bool displayPacing, int refresh) {
    // Without display pacing the debt follows the clock; with it, RenderFrame feeds it.
    if (!displayPacing) {
        const int now = GetAppTimeMs();
        if (loop.lastMeasure != 0)
            loop.timeDebt = ClampDebt(loop.timeDebt + (now - loop.lastMeasure));
        loop.lastMeasure = now;
    }
    ++loop.updatesSinceDraw;

    bool update;
    const bool forced = loop.updatesSinceDraw >= 10 && mLoadingCompleted;
    if (forced)
        update = false; // a frame at least every 10 updates once loading is over
    else if (displayPacing)
        update = !loop.updatedSinceDraw || loop.timeDebt >= static_cast<int>(period * 0.75);
    else
        update = loop.timeDebt >= period;

    if (update) {
        CheckPacing(loop);
        UpdateTick();
        loop.step = MainLoopState::kFractions;
        loop.updatedSinceDraw = true;
        return;
    }
    if (mShutdownRequested)
        return;
    loop.step = MainLoopState::kFinished;
    if (!forced && !displayPacing && loop.updatedSinceDraw && loop.presented) {
        // The window presents with the retrace wait, but our presentation does not wait: a
        // frame sooner than one refresh after the last would never be seen whole, and the
        // timer's 100 updates a second would draw 100 frames. Wait for the refresh (or for
        // the next update, when that comes first) and draw what the updates left by then.
        const int refreshMs = refresh > 0 ? static_cast<int>(1000.0 / refresh) : 16;
        const int sinceFrame = GetAppTimeMs() - loop.lastFrameTime;
        if (sinceFrame >= 0 && sinceFrame < refreshMs) {
            const int wait = std::max(
                1, std::min(refreshMs - sinceFrame, static_cast<int>(std::ceil(period - loop.timeDebt))));
            ZSystem::wait(wait, false);
            loop.sleptThisPass = wait;
            return;
        }
    }
    loop.updatesSinceDraw = 0;
    if (loop.updatedSinceDraw) {
        // The updates since the last frame may have changed nothing on the screen: then the
        // frame on it stays, and neither drawing nor presenting costs anything.
        const int now = GetAppTimeMs();
        if (!loop.presented || HasNewFrame() || now - loop.lastFrameTime >= kQuietFrameMs) {
            DrawWidgets(mGraphics.get());
            RenderFrame(&loop.lastMeasure, &loop.timeDebt);
            loop.presented = true;
            loop.lastFrameTime = GetAppTimeMs();
        } else {
            if (displayPacing) {
                // Presenting would have waited for the display's refresh: the loop waits as long.
                const int wait = static_cast<int>(std::ceil(period));
                ZSystem::wait(wait, false);
                loop.sleptThisPass = wait;
            }
            // The debt is measured as RenderFrame measures it.
            const int after = GetAppTimeMs();
            if (loop.lastMeasure != 0)
                loop.timeDebt = ClampDebt(loop.timeDebt + (after - loop.lastMeasure));
            loop.lastMeasure = after;
        }
        loop.updatedSinceDraw = false;
    } else {
        // Nothing changed since the last frame: wait out the rest of the period, rounded up so
        // that a fraction of a millisecond left over (a 60 Hz period) is waited too instead of
        // spinning until the clock moves.
        const int wait = static_cast<int>(std::ceil(period - loop.timeDebt));
        if (wait > 0) {
            ZSystem::wait(wait, false);
            loop.sleptThisPass = wait;
        }
    }
}

void RubaAppBase::CheckPacing(MainLoopState& loop) {
    // With display pacing 100 updates take at least 100 refreshes; three windows of 100
    // updates under 800 ms in a row mean presenting does not wait, so the timer takes over.
    if (++mVSyncCheckCount < kPacingWindowUpdates)
        return;
    if (static_cast<unsigned>(loop.passStart - loop.lastCheckTime) > kPacingWindowMs) {
        loop.fastWindows = 0;
    } else if (++loop.fastWindows >= kFastWindowsForBroken) {
        mVSyncBroken = true;
    }
    loop.lastCheckTime = loop.passStart;
    mVSyncCheckCount = 0;
}

void RubaAppBase::FractionPass(MainLoopState& loop, double period, float fraction, bool displayPacing) {
    loop.step = MainLoopState::kFinished;
    loop.fractionDebt += fraction - 1.0;
    while (loop.fractionDebt >= 1.0) {
        if (mShutdownRequested)
            return;
        ++loop.updatesSinceDraw;
        UpdateTick();
        loop.fractionDebt -= 1.0;
    }
    if (mShutdownRequested)
        return;
    UpdateFraction(fraction);
    loop.timeDebt -= period;
    if (displayPacing) {
        loop.timeDebt -= 0.2f;
        if (loop.timeDebt <= 0.0)
            loop.timeDebt = 0.0;
    }
}

void RubaAppBase::EndOfPass(MainLoopState& loop) {
    --mPassNesting;
    RunDeferredDeletes();
    if (mFontCache != nullptr)
        AppFontLink::PurgeFontCache(mFontCache, false);
    if (mImageCache)
        mImageCache->Purge(false);
    if (mLoadingIdleSleep && !mShutdownRequested) {
        // While loading runs, each pass leaves it twice its own working time, at most 250 ms.
        const int worked = GetAppTimeMs() - loop.sleptThisPass - loop.passStart;
        const int sleep = 2 * worked - loop.sleptThisPass;
        if (sleep > 250)
            ZSystem::wait(250, false);
        else if (sleep >= 0)
            ZSystem::wait(sleep, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Clock

int RubaAppBase::GetAppTimeMs() {
    const int raw = ZSystem::getMilliseconds();
    if (!mClockStarted) {
        mClockStarted = true;
        mLastRawTime = raw;
        return mAppTime;
    }
    const int step = raw - mLastRawTime;
    if (step < 0) {
        mAppTime += static_cast<int>(std::min<unsigned>(mAverageStep, kMaxClockStepMs));
    } else if (step > kMaxClockStepMs) {
        mAppTime += kMaxClockStepMs;
    } else if (step > 0) {
        mAppTime += step;
        mAverageStep = (static_cast<unsigned>(step) + mStepSamples * mAverageStep) / (mStepSamples + 1);
        if (++mStepSamples > 5000)
            mStepSamples = 1000;
    }
    mLastRawTime = raw;
    return mAppTime;
}

// ---------------------------------------------------------------------------------------------
// Per-pass operations

void RubaAppBase::UpdateTick() {
    if (mLoadingDone.load() && !mLoadingCompleted) {
        mLoadingCompleted = true;
        mLoadingIdleSleep = false;
        OnLoadingDone();
        if (mLoadingThread) {
            mLoadingThread->wait();
            mLoadingThread.reset();
        }
    }
    if (IsActive())
        ResumeAllSounds();
    if (mSoundManager)
        mSoundManager->Update();
    if (mMusicManager)
        mMusicManager->Update();
    if (mWidgetManager)
        mWidgetManager->UpdateFrame();
    gUpdateFps.Tick(GetAppTimeMs());
}

void RubaAppBase::UpdateFraction(float steps) {
    if (mWidgetManager)
        mWidgetManager->UpdateFrameF(steps);
    gUpdateFFps.Tick(GetAppTimeMs());
}

bool RubaAppBase::HasNewFrame() {
    if (mFpsOverlayShown || mDebugInfoMode != 0)
        return true;
    return mWidgetManager == nullptr || mWidgetManager->HasSomethingToDraw();
}

void RubaAppBase::DrawWidgets(Graphics* graphics) {
    if (mWindow) {
        // The frame is drawn whole, but a device that finds most of it the same as the last
        // frame paints again only what moved.
        mWindow->beginRegionFrame();
        mWindow->setWorldView(0.0f, 0.0f, 0.0f, 1.0f, true);
    }
    if (graphics == nullptr)
        return;
    graphics->PrepareDraw();
    if (!mShutdownRequested && mWidgetManager && mWidgetManager->DrawScreen(*graphics))
        gDirtyFps.Tick(GetAppTimeMs());
}

void RubaAppBase::RenderFrame(int* lastMeasure, double* timeDebt) {
    if (mRenderToImage && mScreenImage) {
        // Ends the screen image as render target (and whatever image was open instead).
        Graphics::EndRenderTargetImage();
        if (ZGraphic* surface = mScreenImage->GetTexture()) {
            // The screen image changed only where its frame was painted again: so does the back buffer.
            if (mWindow)
                mWindow->beginRegionFrame();
            surface->setTextureQuality(true);
            surface->setTextureWrap(2);
            surface->blitRect(0.0f, 0.0f, static_cast<float>(mWidth), static_cast<float>(mHeight), 0, 0,
                              false, false);
        }
    }
    DrawFpsOverlay();
    DrawDebugInfo();
    if (mWindow)
        mWindow->flipBackBuffer(false);
    ++mFramesPresented;
    gDrawFps.Tick(GetAppTimeMs());
    if (mRenderToImage && mScreenImage && mGraphics)
        mGraphics->PrepareDraw();

    const int now = GetAppTimeMs();
    if (lastMeasure != nullptr && timeDebt != nullptr) {
        if (*lastMeasure != 0)
            *timeDebt = ClampDebt((now - *lastMeasure) + *timeDebt);
        *lastMeasure = now;
    }
}

// ---------------------------------------------------------------------------------------------
// Loading thread

void RubaAppBase::LoadingThreadEntry(void* self, int) {
    auto* application = static_cast<RubaAppBase*>(self);
    application->LoadingThreadBody();
    application->mLoadingDone.store(true);
}

void RubaAppBase::StartLoadingThread() {
    if (mLoadingStarted)
        return;
    mLoadingIdleSleep = true;
    mLoadingStarted = true;
    if (mLoadingThread) {
        mLoadingThread->wait();
        mLoadingThread.reset();
    }
    mLoadingThread = std::make_unique<ZThread>();
    mLoadingThread->start(&LoadingThreadEntry, this, 0);
    if (!mLoadingThread->hasHandle()) {
        // Without a thread the loading still has to happen, or every wait for it would hang.
        DebugTrace("Loading thread could not start; loading on the main thread");
        mLoadingThread.reset();
        LoadingThreadEntry(this, 0);
        return;
    }
    mLoadingThread->setPriority(1);
}

void RubaAppBase::WaitForLoadingThread() {
    if (!mLoadingStarted)
        return;
    while (!mLoadingDone.load())
        ZSystem::wait(20, false);
    if (mLoadingThread)
        mLoadingThread->wait();
}

float RubaAppBase::GetLoadingProgress() {
    if (mLoadingCompleted)
        return 1.0f;
    if (!mLoadingStarted || mLoadingTaskCount == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(mLoadingTasksDone) / static_cast<float>(mLoadingTaskCount));
}

// ---------------------------------------------------------------------------------------------
// Deferred deletion

void RubaAppBase::DeferDelete(WidgetContainer* widget) {
    if (widget == nullptr)
        return;
    if (std::find(mDeferredDeletions.begin(), mDeferredDeletions.end(), widget) == mDeferredDeletions.end())
        mDeferredDeletions.push_back(widget);
}

void RubaAppBase::RunDeferredDeletes() {
    if (mPassNesting > 0)
        return;
    // A destructor may defer more widgets; they go in the same call.
    while (!mDeferredDeletions.empty()) {
        std::vector<WidgetContainer*> batch;
        batch.swap(mDeferredDeletions);
        for (WidgetContainer* widget : batch)
            delete widget;
    }
}

} // namespace Ruba
