/*
 * Fades the cursor images in and out and draws them at the pointer in the overlay pass. Update
 * moves one opacity per cursor kind towards shown or hidden, then hashes what would be seen and
 * invalidates the widget when the hash changes. Draw merely asks for the overlay, and DrawOverlay
 * paints the images. Both sides choose the picture through ShownImage, so the hash and the drawing
 * agree on it.
 */
#include "game/screens/widgets/CMouseWidget.h"

#include <algorithm>
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"

CMouseWidget::CMouseWidget(Ruba::RubaAppBase* application) : mApplication(application) {
    mMouseVisible = false;
}

Ruba::RubaAppBase* CMouseWidget::Application() const {
    // gApp is read at each call, so a widget made before gApp is set still finds it later.
    return mApplication ? mApplication : gApp;
}

float CMouseWidget::GetKindAlpha(int kind) const {
    if (kind < 0 || kind >= kKindCount)
        return 0.0f;
    return mAlphas[static_cast<size_t>(kind)];
}

void CMouseWidget::Update() {
    constexpr float dt = gUpdateStep;
    // Timers are left in the map and run on below zero; ShownImage counts a press only while its
    // timer is positive.
    for (auto& timer : gCursorPressTimers)
        timer.second -= dt;

    Ruba::RubaAppBase* application = Application();
    // -1 matches no kind, so without an application every image fades out, as it does when custom
    // cursors are off.
    const int current = application ? application->GetCursorMode() : -1;
    const bool custom = application && application->AreCustomCursorsEnabled();
    for (int kind = 0; kind < kKindCount; ++kind) {
        float& alpha = mAlphas[static_cast<size_t>(kind)];
        alpha += (custom && kind == current) ? kFadeSpeed * dt : -kFadeSpeed * dt;
        alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
    // The pointer is drawn again only when it moved or shows another image or opacity.
    CDigestHasher hasher;
    hasher.AddInt(gMouseX);
    hasher.AddInt(gMouseY);
    for (int kind = 0; kind < kKindCount; ++kind) {
        const float alpha = mAlphas[static_cast<size_t>(kind)];
        hasher.AddFloat(alpha);
        if (alpha > 0.0f) {
            const Ruba::RubaImage* image = ShownImage(kind);
            const auto bits = reinterpret_cast<std::uintptr_t>(image);
            hasher.AddU32(static_cast<uint32_t>(bits));
            // The pointer is widened to 64 bits before the shift, because shifting a 32-bit value
            // by 32 is undefined.
            hasher.AddU32(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
        }
    }
    if (!mDrawnKnown || hasher.Value() != mDrawn) {
        mDrawnKnown = true;
        mDrawn = hasher.Value();
        Invalidate();
    }
}

// The pressed image needs both a non-null entry and a running timer; otherwise the kind's ordinary
// image is used.
Ruba::RubaImage* CMouseWidget::ShownImage(int kind) const {
    Ruba::RubaAppBase* application = Application();
    if (!application)
        return nullptr;
    const auto down = gCursorDownImages.find(kind);
    const auto timer = gCursorPressTimers.find(kind);
    if (down != gCursorDownImages.end() && down->second && timer != gCursorPressTimers.end() &&
        timer->second > 0.0f)
        return down->second;
    return application->GetCursorImage(kind);
}

void CMouseWidget::Draw(Ruba::Graphics&) {
    RequestOverlay(kOverlayPriority);
}

void CMouseWidget::DrawOverlay(Ruba::Graphics& graphics) {
    Ruba::RubaAppBase* application = Application();
    if (!application)
        return;
    graphics.SetColorizeImages(true);
    graphics.SetLinearFilter(false);
    graphics.SetDrawMode(0);
    // The mouse position is in whole-screen coordinates, so a translation left by an earlier
    // widget would displace the cursor.
    graphics.mTranslateX = 0.0f;
    graphics.mTranslateY = 0.0f;
    for (int kind = 0; kind < kKindCount; ++kind) {
        const float alpha = mAlphas[static_cast<size_t>(kind)];
        graphics.SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        Ruba::RubaImage* image = ShownImage(kind);
        // Nothing to see at alpha 0; skipping it also keeps a frame without custom cursors free
        // of draw calls.
        if (image && alpha > 0.0f)
            graphics.DrawImageAt(image, gMouseX - image->GetWidth() / 2, gMouseY - image->GetHeight() / 2);
    }
    graphics.SetColorizeImages(false);
}
