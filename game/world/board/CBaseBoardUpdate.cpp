// The board base's update and draw passes and its camera.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/ParticleGlobals.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/CFadingObjects.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// A still pointer is looked at again this often (seconds).
constexpr float kHoverPickSeconds = 0.5f;
// The camera animation's position is a fraction of this scene.
constexpr float kCameraSceneWidth = 1024.0f;
constexpr float kCameraSceneHeight = 768.0f;

} // namespace

// Timers and objects run before the hover pick, the camera and the switch check. A requestedPath_
// set anywhere earlier in the step is therefore acted on by CheckBoardSwitch at the end of the
// same update.
void CBaseBoard::Update() {
    if (dying_)
        return;
    Widget::Update();
    // The game pauses while its window is in the background.
    if (!CScreenInfo::Get().IsActive())
        return;

    sounds_.UpdateLooped();
    music_.KeepAlive();
    UpdateBoardAlpha();
    sounds_.UpdateDelayed();
    weather_.Update();

    // An empty path means no request is waiting. With a step of 0.25 and a delay of 0.5 the
    // countdown goes 0.25, 0.0 and fires on the second update.
    if (!delayedRequestPath_.empty()) {
        delayedRequestDelay_ -= gUpdateStep;
        if (delayedRequestDelay_ <= 0.0f) {
            // The path is copied and the member cleared before the call. RequestBoard takes its
            // argument by reference, and clearing afterwards would wipe a delayed request stored
            // during the call.
            const std::string path = delayedRequestPath_;
            delayedRequestPath_.clear();
            RequestBoard(path, 0.0f);
        }
    }
    if (!delayedCameraPath_.empty()) {
        delayedCameraDelay_ -= gUpdateStep;
        if (delayedCameraDelay_ <= 0.0f) {
            const std::string path = delayedCameraPath_;
            delayedCameraPath_.clear();
            // Delay 0 takes the immediate branch of StartCameraAnimation, so the path is not
            // stored for another wait.
            StartCameraAnimation(path, 0.0f);
        }
    }

    emitters_.Update();

    // Objects added by an update wait for the next one.
    const size_t count = objects_.size();
    // The second test matters when an object's update shortens the list: with 5 objects at the
    // start and 4 left, index 4 must not be read.
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        CDrawableObject* object = objects_[i];
        object->Update(object == hovered_);
    }

    // The pick follows the object updates, so a newly hovered object is told so only in the next
    // update. Between picks hovered_ keeps its last value.
    hoverTimer_ -= gUpdateStep;
    if (hoverTimer_ <= 0.0f) {
        hovered_ = FindObjectAt(gMouseX, gMouseY);
        hoverTimer_ = kHoverPickSeconds;
    }

    UpdateCamera();

    if (!requestedPath_.empty())
        CheckBoardSwitch();
}

// Compares a hash of what would be drawn now with the one from the last invalidation. The first
// call has nothing to compare with and always invalidates.
void CBaseBoard::UpdateTree(WidgetFlagWords flags) {
    Widget::UpdateTree(flags);
    CDigestHasher hasher;
    AddToDrawSignature(hasher);
    if (drawnSignatureKnown_ && hasher.Value() == drawnSignature_)
        return;
    drawnSignatureKnown_ = true;
    drawnSignature_ = hasher.Value();
    Invalidate();
}

void CBaseBoard::AddToDrawSignature(CDigestHasher& hasher) {
    hasher.AddInt(mUpdateCounter);
}

// Hashing the update counter makes the signature differ from the previous one, which is how a
// self-changing scene gets redrawn. Any new value that affects the scene's picture has to be added
// here, or a change in it alone will not cause a redraw.
bool CBaseBoard::AddSceneToDrawSignature(CDigestHasher& hasher) {
    // Something that changes by itself counts as a change in every update.
    const auto changesByItself = [&] {
        hasher.AddInt(mUpdateCounter);
        return false;
    };
    if (loading_.IsActive() || camera_ || !emitters_.IsEmpty())
        return changesByItself();
    hasher.AddBool(dying_);
    hasher.AddFloat(boardAlpha_);
    hasher.AddFloat(dim_);
    hasher.AddFloat(gSceneScaleX);
    hasher.AddFloat(gSceneScaleY);
    hasher.AddFloat(gSceneShiftX);
    hasher.AddFloat(gSceneShiftY);
    const CScreenFader* fader = CScreenFader::GetInstance();
    hasher.AddFloat(fader->GetAlpha());
    hasher.AddInt(fader->GetState());
    hasher.AddU32(static_cast<uint32_t>(objects_.size()));
    // Stops at the first object that changes by itself. What was hashed before it stays in the
    // hash, which does no harm because the counter is added on top.
    for (const CDrawableObject* object : objects_)
        if (!object->AddDrawnState(hasher))
            return changesByItself();
    return true;
}

bool CBaseBoard::IsShownBySwitch() const {
    if (leavingBoard_)
        return false;
    const CSwitchableBoard* current = CBoardSwitcher::Get().GetCurrentBoard();
    return current == nullptr || current == static_cast<const CSwitchableBoard*>(this);
}

CSceneBoard* CBaseBoard::GetCurrentSceneBoard() {
    return CBoardSwitcher::Get().GetCurrentBoardAs<CSceneBoard>();
}

// Only one delayed start can wait: a second one replaces its path and delay. An immediate start
// replaces the running animation but leaves a waiting one in place.
void CBaseBoard::StartCameraAnimation(const std::string& file, float delay) {
    if (delay > 0.0f) {
        delayedCameraPath_ = file;
        delayedCameraDelay_ = delay;
        return;
    }
    camera_ = std::make_unique<CAnimation>(file, this);
    camera_->SetLooped(false);
}

// Scale 1 and shift 0 leave the scene as laid out. These values are globals, not members, so they
// keep their last setting until something writes them again.
void CBaseBoard::ResetCamera() {
    gSceneScaleX = 1.0f;
    gSceneScaleY = 1.0f;
    gSceneShiftX = 0.0f;
    gSceneShiftY = 0.0f;
}

void CBaseBoard::UpdateCamera() {
    if (!camera_)
        return;
    camera_->Update();
    if (camera_->IsFinished()) {
        // The scene goes back to the neutral camera in the same update in which the animation
        // ends; its last frame is not held.
        camera_.reset();
        ResetCamera();
        return;
    }
    const CVector2 scale = camera_->GetScale();
    const CVector2 at = camera_->GetPosition();
    gSceneScaleX = scale.x;
    gSceneScaleY = scale.y;
    // The position is negated because the scene moves opposite to the camera: a position of (0.25,
    // 0.5) gives a shift of (-256, -384).
    gSceneShiftX = -at.x * kCameraSceneWidth;
    gSceneShiftY = -at.y * kCameraSceneHeight;
}

void CBaseBoard::Draw(Graphics& graphics) {
    if (dying_)
        return;
    // Emitters draw through the particle device into this drawing context.
    if (auto* device = dynamic_cast<MP_Device_WRAP*>(gParticleDevice))
        device->SetGraphics(&graphics);
    // Layers in rising order, objects in list order within a layer; only the layers that
    // objects have are visited, since render queues come from files and may lie anywhere in
    // the int range. Objects added while drawing wait for the next frame.
    drawOrder_.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
        const int layer = objects_[i]->GetRenderQueue();
        if (layer >= lowestLayer_ && layer <= highestLayer_)
            drawOrder_.emplace_back(layer, i);
    }
    // Pairs compare by queue first and index second, so list order holds within a layer without a
    // stable sort. Queues 5, 1, 5 give (1,1), (5,0), (5,2).
    std::sort(drawOrder_.begin(), drawOrder_.end());
    for (size_t k = 0; k < drawOrder_.size();) {
        const int layer = drawOrder_[k].first;
        for (; k < drawOrder_.size() && drawOrder_[k].first == layer; ++k) {
            const size_t i = drawOrder_[k].second;
            // The indices were taken before any object drew, so this guards against a list that
            // became shorter while drawing.
            if (i >= objects_.size())
                continue;
            CDrawableObject* object = objects_[i];
            // Emitters tied to an object are drawn right after it, under later objects, and only
            // when DrawFrame reports true.
            if (object->DrawFrame(graphics, layer, this, boardAlpha_))
                DrawEmittersOfLayer(graphics, object);
        }
    }
    // As a widget the board leaves its unlayered emitters to DrawOverlay. A layout gets no overlay
    // pass of its own, so it draws them here.
    if (drawsAsWidget_)
        RequestOverlay(0);
    else
        emitters_.DrawUnlayered(graphics);
}

// The translation is undone so that emitters and fader draw in untranslated coordinates, then put
// back for whoever draws next. The fader comes last and so covers the emitters.
void CBaseBoard::DrawOverlay(Graphics& graphics) {
    if (dying_)
        return;
    const float translateX = graphics.GetTranslateX();
    const float translateY = graphics.GetTranslateY();
    graphics.TranslateF(-translateX, -translateY);
    emitters_.DrawUnlayered(graphics);
    CScreenFader::GetInstance()->Draw(graphics);
    graphics.TranslateF(translateX, translateY);
}

// Draws through the shared screen fader but with the board's own dim_ as alpha, so the dialog dim
// is separate from the fader's own alpha.
void CBaseBoard::DrawFade(Graphics& graphics) {
    const float translateX = graphics.GetTranslateX();
    const float translateY = graphics.GetTranslateY();
    graphics.TranslateF(-translateX, -translateY);
    CScreenFader::GetInstance()->DrawWithAlpha(graphics, dim_);
    graphics.TranslateF(translateX, translateY);
}

CFadingObjects& CBaseBoard::GetFadingObjects() {
    // One instance shared by every board that does not override this, created on the first call.
    static CFadingObjects none;
    return none;
}

void CBaseBoard::SignalObjectGroup(Graphics&, CSceneBoard*) {}

} // namespace Ruba
