#include "game/world/buildings/CBuildingLayoutBoards.h"

#include <algorithm>
#include <limits>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace {

// A layout replaced with a cross-fade fades out at 2 per second.
constexpr float kFadeSpeed = 2.0f;
// An action emitter further than this (squared) from the worker is not his.
constexpr float kEmitterReachSquared = 99999.0f;

// While a layout loads, its pictures are looked for in the season's look first and its
// action emitters are only marked, to burst when the worker's animation asks for them.
class LayoutLoading {
public:
    LayoutLoading() : seasons_(gTrySeasonImages), deferred_(gDeferActionEmitters) {
        gTrySeasonImages = true;
        gDeferActionEmitters = true;
    }
    ~LayoutLoading() {
        gTrySeasonImages = seasons_;
        gDeferActionEmitters = deferred_;
    }
    LayoutLoading(const LayoutLoading&) = delete;
    LayoutLoading& operator=(const LayoutLoading&) = delete;

private:
    bool seasons_;
    bool deferred_;
};

} // namespace

CBuildingLayoutBoards::CBuildingLayoutBoards(const std::string& typeName, CVector2 origin)
    : typeName_(typeName), origin_(origin), drawnAt_(origin) {}

CBuildingLayoutBoards::~CBuildingLayoutBoards() = default;

const std::vector<std::string>& CBuildingLayoutBoards::AnchorNames() {
    static const std::vector<std::string> kNames = {"queue_marker",
                                                    "worker_icon",
                                                    "building_progress",
                                                    "button_upgrade",
                                                    "remove_by_robber_path",
                                                    "info_panel_pos",
                                                    "interaction_dircetion_marker",
                                                    "add_worker_button",
                                                    "remove_worker_button",
                                                    "buy_worker_button",
                                                    "buy_food_button",
                                                    "buy_food_2_button",
                                                    "buy_food_3_button",
                                                    "buy_coal_button",
                                                    "buy_coal_2_button",
                                                    "buy_coal_3_button",
                                                    "buy_wood_button",
                                                    "buy_wood_2_button",
                                                    "buy_wood_3_button",
                                                    "y_sort_pos"};
    return kNames;
}

void CBuildingLayoutBoards::Show(const std::string& folder, bool fadeOld) {
    // A layout still fading from before goes first; the one shown until now either fades out
    // in its place or goes at once. Either way each board has exactly one owner.
    if (fadeOld && current_) {
        fading_ = std::move(current_);
        fadeAlpha_ = fading_->GetBoardAlpha();
        // The old picture no longer answers the pointer while it goes.
        fading_->SetObjectsHighlightTarget(0.0f);
    } else {
        current_.reset();
    }
    folder_ = folder;
    emittersReduced_ = false;
    const std::string path = "data/buildings/" + typeName_ + "/" + folder + "/back.xml";
    current_ = std::make_unique<Ruba::CBaseBoard>(path, false);
    {
        const LayoutLoading loading;
        current_->LoadObjects(path);
    }
    current_->SetBoardOffset(drawnAt_.x, drawnAt_.y);
    current_->SetDrawsAsWidget(false);
    for (const char* hidden : {"selection", "mouse_over"})
        if (Ruba::CDrawableObject* object = current_->FindDrawableByName(hidden))
            object->SetHidden(true);
    for (const std::string& name : AnchorNames()) {
        Ruba::CDrawableObject* anchor = current_->FindDrawableByName(name);
        if (!anchor)
            continue;
        CVector2 point = origin_ + anchor->GetCentre();
        // Buttons are placed by their top-left corner.
        if (name == "button_upgrade" || name.ends_with("_button"))
            point = point - CVector2(static_cast<float>(anchor->GetFrameWidth()) / 2.0f,
                                     static_cast<float>(anchor->GetFrameHeight()) / 2.0f);
        anchors_[name] = point;
        current_->RemoveDrawable(anchor, false);
    }
}

bool CBuildingLayoutBoards::GetAnchor(const std::string& name, CVector2& point) const {
    auto found = anchors_.find(name);
    if (found == anchors_.end())
        return false;
    point = found->second;
    return true;
}

bool CBuildingLayoutBoards::HasPathObjects() const {
    return current_ && current_->AnyObjectFlagged();
}

std::vector<CVector2> CBuildingLayoutBoards::TakePathCentres(CVector2& obstaclePoint) {
    std::vector<CVector2> centres;
    if (!current_)
        return centres;
    // The objects are collected first and removed afterwards, never while the list is walked.
    // Like the anchors, the points are on the map: the layout's offset is added, so that they
    // meet the level's way points.
    std::vector<Ruba::CDrawableObject*> taken;
    for (Ruba::CDrawableObject* object : current_->GetObjects()) {
        if (object->isWayPointObject) {
            centres.push_back(origin_ + object->GetCentre());
            taken.push_back(object);
        } else if (object->GetName() == "obstacle_path") {
            obstaclePoint = origin_ + object->GetCentre();
            taken.push_back(object);
        }
    }
    for (Ruba::CDrawableObject* object : taken)
        current_->RemoveDrawable(object, false);
    return centres;
}

float CBuildingLayoutBoards::GetAnimationLength() const {
    float longest = 0.0f;
    bool found = false;
    if (current_) {
        for (const Ruba::CDrawableObject* object : current_->GetObjects()) {
            const CAnimation* animation = object->GetAnimation();
            if (!animation || animation->IsLooped())
                continue;
            const float length =
                static_cast<float>(animation->GetFrameCount()) / animation->GetFramesPerSecond();
            // An animation that never advances (no frame rate, or one too small to count) would
            // last for ever, and the work timed by it would never end: it is left out. A
            // negative rate gives a negative time, which counts.
            if (!(length < std::numeric_limits<float>::infinity()))
                continue;
            longest = found ? std::max(longest, length) : length;
            found = true;
        }
    }
    // Animations without frames last nothing; only a layout without any gets the default.
    return found ? longest : kDefaultAnimationLength;
}

void CBuildingLayoutBoards::SetAnimationsSpeedFactor(float factor) {
    if (current_)
        current_->SetAnimationsSpeedFactor(factor);
}

void CBuildingLayoutBoards::PauseAnimations(bool paused) {
    if (current_)
        current_->SetAnimationsPaused(paused);
}

bool CBuildingLayoutBoards::AreAnimationsFinished() const {
    return !current_ || current_->AreAnimationsFinished();
}

void CBuildingLayoutBoards::KeepNearestActionEmitter(CVector2 point) {
    if (!current_)
        return;
    current_->KeepNearestAlternative(point.x, point.y);
    emittersReduced_ = true;
}

void CBuildingLayoutBoards::SpawnActionEmitter(CSceneBoard& board, CVector2 point) {
    if (!current_)
        return;
    const CVector2 offset = current_->GetBoardOffset();
    const Ruba::CDrawableObject* chosen = nullptr;
    float best = kEmitterReachSquared;
    for (const Ruba::CDrawableObject* object : current_->GetObjects()) {
        if (!object->deferredActionEmitter || !object->IsAlive())
            continue;
        if (emittersReduced_) {
            chosen = object;
            break;
        }
        const CVector2 at = offset + object->GetPosition();
        const float distance = (at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y);
        if (distance < best) {
            chosen = object;
            best = distance;
        }
    }
    if (!chosen)
        return;
    const CVector2 at = offset + chosen->GetPosition();
    board.SpawnEmitter(at.x, at.y, chosen->GetName(), false, nullptr, true);
}

void CBuildingLayoutBoards::ShowSelectionMarker(bool on) {
    if (!current_)
        return;
    if (Ruba::CDrawableObject* marker = current_->FindDrawableByName("mouse_over"))
        marker->SetHidden(true);
    if (Ruba::CDrawableObject* marker = current_->FindDrawableByName("selection"))
        marker->SetHidden(!on);
}

void CBuildingLayoutBoards::MoveTo(CVector2 topLeft) {
    drawnAt_ = topLeft;
    for (Ruba::CBaseBoard* board : {current_.get(), fading_.get()})
        if (board)
            board->SetBoardOffset(topLeft.x, topLeft.y);
    for (auto& [folder, preview] : previews_)
        preview.board->SetBoardOffset(topLeft.x, topLeft.y);
}

IntRect CBuildingLayoutBoards::GetRect() const {
    return current_ ? current_->GetBoardRect() : IntRect();
}

bool CBuildingLayoutBoards::ContainsPoint(int x, int y) const {
    return current_ && current_->ContainsBoardPoint(x, y);
}

void CBuildingLayoutBoards::FadeIn(float delay) {
    if (!current_)
        return;
    current_->SetBoardAlpha(0.0f);
    current_->BeginShow(delay);
}

void CBuildingLayoutBoards::FadeOut() {
    if (current_)
        current_->BeginHide();
}

void CBuildingLayoutBoards::UpdateFading() {
    if (!fading_)
        return;
    fading_->Update();
    fadeAlpha_ = std::max(0.0f, fadeAlpha_ - kFadeSpeed * gUpdateStep);
    fading_->SetBoardAlpha(fadeAlpha_);
    if (fadeAlpha_ <= 0.0f)
        fading_.reset();
}

void CBuildingLayoutBoards::UpdateCurrent() {
    if (current_)
        current_->Update();
}

void CBuildingLayoutBoards::Draw(Ruba::Graphics& graphics, float highlightAlpha) {
    if (!current_)
        return;
    current_->SetObjectsHighlightAlpha(highlightAlpha);
    current_->Draw(graphics);
    // The old layout goes over the new one, so the switch reads as the old picture fading away.
    if (fading_)
        fading_->Draw(graphics);
    for (auto& [folder, preview] : previews_) {
        if (preview.value < 0.0f)
            continue;
        preview.board->SetBoardAlpha(std::min(preview.value, 1.0f));
        preview.board->Draw(graphics);
    }
}

void CBuildingLayoutBoards::LoadPreview(const std::string& folder, float top) {
    const std::string path = "data/buildings/" + typeName_ + "/" + folder + "/back.xml";
    Preview& preview = previews_[folder];
    preview.board = std::make_unique<Ruba::CBaseBoard>(path, false);
    {
        const LayoutLoading loading;
        preview.board->LoadObjects(path);
    }
    preview.board->SetBoardOffset(drawnAt_.x, drawnAt_.y);
    preview.board->SetDrawsAsWidget(false);
    preview.value = kPreviewLow;
    preview.top = top;
    // A preview only shows the picture: no markers, anchors or button places.
    std::vector<std::string> hidden = AnchorNames();
    hidden.push_back("selection");
    hidden.push_back("mouse_over");
    for (const std::string& name : hidden)
        while (Ruba::CDrawableObject* anchor = preview.board->FindDrawableByName(name))
            preview.board->RemoveDrawable(anchor, false);
}

float CBuildingLayoutBoards::StepPreview(const std::string& folder, bool rising) {
    auto found = previews_.find(folder);
    if (found == previews_.end())
        return kPreviewLow;
    Preview& preview = found->second;
    constexpr float kStep = 0.02f;
    preview.value =
        rising ? std::min(preview.top, preview.value + kStep) : std::max(kPreviewLow, preview.value - kStep);
    return preview.value;
}

void CBuildingLayoutBoards::DropPreview(const std::string& folder) {
    previews_.erase(folder);
}

std::vector<Ruba::CDrawableObject*> CBuildingLayoutBoards::FindObjects(const std::string& name) {
    return current_ ? current_->FindDrawablesByName(name) : std::vector<Ruba::CDrawableObject*>();
}
