// The board base: construction, the object list, geometry, the board's fade and switching.
#include "game/world/board/CBaseBoard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// How far the dim of a dialog goes, and how fast it moves (alpha per second).
constexpr float kMaxDim = 130.0f;
constexpr float kDimSpeed = 150.0f;
// The board's own fade runs at this many alpha units (0..1) per second.
constexpr float kBoardFadeSpeed = 2.0f;
// Scene files are laid out for this width.
constexpr int kSceneWidth = 1280;

} // namespace

// Without load only the normalised path is kept, and neither the fader nor the camera is touched.
// With load the fade in and the camera reset happen even when the file cannot be read. No objects
// are made here: the root only gives the music and the sound list, while LoadObjects and
// LoadBackground bring the objects in.
CBaseBoard::CBaseBoard(const std::string& file, bool load) : file_(NormalizePath(file)) {
    if (!load)
        return;
    CScreenFader::GetInstance()->BeginFadeIn();
    ResetCamera();
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return;
    if (const CXmlAttribute* music = root->FindAttribute("music"))
        music_.SetTracks(music->value);
    if (const CXmlAttribute* sounds = root->FindAttribute("sounds"))
        sounds_.SetListFile(sounds->value);
}

// The board owns the objects in its list. The hover pointer is cleared first, so it never points
// at a deleted object while the others are being destroyed.
CBaseBoard::~CBaseBoard() {
    hovered_ = nullptr;
    for (CDrawableObject* object : objects_)
        delete object;
    objects_.clear();
    emitters_.ReleaseAll();
}

WidgetContainer* CBaseBoard::GetBoardWidget() {
    return this;
}

void CBaseBoard::MarkDying() {
    dying_ = true;
    emitters_.ForgetAll();
}

void CBaseBoard::PlaceBoard(int x, int y, int width, int height) {
    Resize(x, y, width, height);
}

// A moving pointer is picked again at the next update.
void CBaseBoard::OnMouseMove(int, int) {
    hoverTimer_ = 0.0f;
}

void CBaseBoard::OnMouseDrag(int, int) {
    hoverTimer_ = 0.0f;
}

// --- Objects.

void CBaseBoard::LoadObjects(const std::string& file) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->GetChild(i);
        if (child == nullptr || child->name != "Object")
            continue;
        // The unique_ptr frees the object should LoadFromXml throw; from release on, the board's
        // list owns it.
        auto object = std::make_unique<CDrawableObject>(std::string(), this);
        object->LoadFromXml(*child);
        AppendDrawable(object.release());
    }
    // One pick for the whole file: picking after every object would make a large scene load
    // in quadratic time, and only the last pick counts.
    hovered_ = FindObjectAt(gMouseX, gMouseY);
    bool haveBounds = false;
    if (const CXmlAttribute* attribute = root->FindAttribute("bounds")) {
        std::vector<std::string> words;
        SplitBySpaces(attribute->value, words);
        // Only exactly four words count as bounds, and atoi turns a word that is no number into 0.
        // A width or height of 0 is treated like a missing attribute, so the bounds then come from
        // the objects.
        if (words.size() == 4) {
            bounds_ = SaturatedRect(std::atoi(words[0].c_str()), std::atoi(words[1].c_str()),
                                    std::atoi(words[2].c_str()), std::atoi(words[3].c_str()));
            haveBounds = bounds_.width != 0 && bounds_.height != 0;
        }
    }
    // This takes in the objects already on the board as well as those of this file, and a later
    // LoadObjects call replaces bounds_ again.
    if (!haveBounds)
        bounds_ = GetObjectsBounds();
}

// Reads the board's own file a second time, now for the name of the scene file that holds the
// background objects; bounds_ is then set from that scene file, not from the board file.
void CBaseBoard::LoadBackground() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file_);
    if (!root)
        return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value);
}

// The range only grows: removing an object does not narrow it. A way-point object leaves it alone,
// so one whose render queue lies below lowestLayer_ cannot be found by FindObjectAt.
void CBaseBoard::WidenLayers(const CDrawableObject* object) {
    if (object->isWayPointObject)
        return;
    lowestLayer_ = std::min(lowestLayer_, object->GetRenderQueue());
    highestLayer_ = std::max(highestLayer_, object->GetRenderQueue());
}

// Takes ownership of the object, which must not be null, and leaves the hover pick to the caller,
// so that a whole file can be added with a single pick at the end.
void CBaseBoard::AppendDrawable(CDrawableObject* object) {
    if (pickAddedByRect_)
        object->collideByRect = true;
    objects_.push_back(object);
    WidenLayers(object);
}

void CBaseBoard::AddDrawable(CDrawableObject* object) {
    if (object == nullptr)
        return;
    AppendDrawable(object);
    hovered_ = FindObjectAt(gMouseX, gMouseY);
}

// An object that is not in the list is left alone, and is not deleted even when keep is false.
// With keep, ownership goes back to the caller. The call erases from objects_, so it must not be
// made from a loop that is walking that list.
void CBaseBoard::RemoveDrawable(CDrawableObject* object, bool keep) {
    auto found = std::find(objects_.begin(), objects_.end(), object);
    if (found == objects_.end())
        return;
    objects_.erase(found);
    // Nothing keeps a reference to an object that is gone.
    if (hovered_ == object)
        hovered_ = nullptr;
    weather_.Forget(object);
    emitters_.Forget(object);
    // The delete comes last because the hover check, the weather and the emitters are all given
    // the pointer before it.
    if (!keep)
        delete object;
}

// Names need not be unique: the first match in list order is returned, while FindDrawablesByName
// collects them all in that same order.
CDrawableObject* CBaseBoard::FindDrawableByName(const std::string& name) {
    for (CDrawableObject* object : objects_)
        if (object->GetName() == name)
            return object;
    return nullptr;
}

std::vector<CDrawableObject*> CBaseBoard::FindDrawablesByName(const std::string& name) {
    std::vector<CDrawableObject*> found;
    for (CDrawableObject* object : objects_)
        if (object->GetName() == name)
            found.push_back(object);
    return found;
}

// ApplyObjectProperties empties propertyText, so an object can be found by the text it was loaded
// with only before that call.
CDrawableObject* CBaseBoard::FindDrawableByProperties(const std::string& text) {
    for (CDrawableObject* object : objects_)
        if (object->propertyText == text)
            return object;
    return nullptr;
}

// Returns the hit object with the highest render queue. The list is walked from its end and a
// later candidate must be strictly higher, so among equal queues the one added last wins: with
// hits at queues 1, 3, 3 it is the second 3. The pixel test runs only for objects that would beat
// the best so far.
CDrawableObject* CBaseBoard::FindObjectAt(int x, int y) {
    CDrawableObject* best = nullptr;
    // 64 bits: a render queue from a file may be the lowest int.
    int64_t level = static_cast<int64_t>(lowestLayer_) - 1;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        CDrawableObject* object = *it;
        if (object->GetRenderQueue() > level && object->HitTestPixels(x, y)) {
            best = object;
            level = object->GetRenderQueue();
        }
    }
    return best;
}

// Keeps the one action emitter nearest to the point and deletes the other action emitters. Squared
// distances are enough for comparing. On a tie the earlier one stays: with 9, 4, 4 the first goes
// when the second is looked at, and then the third goes.
void CBaseBoard::KeepNearestAlternative(float x, float y) {
    CDrawableObject* kept = nullptr;
    float best = 9999999.0f;
    // The candidates are gathered in a list of their own because RemoveDrawable erases from
    // objects_, which would invalidate an iterator walking it.
    std::vector<CDrawableObject*> candidates;
    for (CDrawableObject* object : objects_)
        if (object->Emitter().IsActionEmitter())
            candidates.push_back(object);
    for (CDrawableObject* object : candidates) {
        const CVector2 at = object->GetPosition();
        const float dx = x - (at.x + offset_.x);
        const float dy = y - (at.y + offset_.y);
        const float distance = dx * dx + dy * dy;
        // The first candidate is taken whatever its distance, so one survives even when they all
        // lie farther away than the start value of best.
        if (kept == nullptr) {
            kept = object;
            best = distance;
        } else if (distance < best) {
            RemoveDrawable(kept, false);
            kept = object;
            best = distance;
        } else {
            RemoveDrawable(object, false);
        }
    }
}

void CBaseBoard::ApplyObjectProperties() {
    for (CDrawableObject* object : objects_) {
        if (object->propertyText.empty())
            continue;
        std::vector<std::string> words;
        SplitBySpaces(object->propertyText, words);
        // The text is used up here, so a second call does not draw new random delays or frames for
        // the same object.
        object->propertyText.clear();
        for (size_t i = 0; i < words.size(); ++i) {
            // The word needs two numbers after it and is skipped without them. For
            // "disable_after_end_anim 2 5" the restart range is 2 to 5, and the start delay is 2
            // plus a random draw made with a spread of 3.
            if (words[i] == "disable_after_end_anim" && i + 2 < words.size()) {
                const float minimum = static_cast<float>(std::atof(words[i + 1].c_str()));
                const float maximum = static_cast<float>(std::atof(words[i + 2].c_str()));
                const float spread = maximum - minimum;
                object->Playback().SetRestartRange(minimum, maximum);
                object->SetStartDelay(minimum + CRandomSource::Get().RecordedRandomFloat(spread));
                object->Playback().SetFramesLooped(false);
                // Steps over the two numbers, so the loop goes on with the word after them.
                i += 2;
            } else if (words[i] == "set_random_sequence_frame") {
                object->Playback().RandomizeFrame();
            }
        }
    }
}

void CBaseBoard::SetObjectsStateFlag(bool flag) {
    for (CDrawableObject* object : objects_) {
        object->followsSceneScale = flag;
        object->followsSceneShift = flag;
        if (CAnimation* animation = object->GetAnimation())
            animation->SetFollowsSceneScale(flag);
    }
}

// Reaches only the objects on the board now. The result counts all of them, including those
// without an animation.
int CBaseBoard::SetAnimationsSpeedFactor(float factor) {
    for (CDrawableObject* object : objects_)
        if (CAnimation* animation = object->GetAnimation())
            animation->SetSpeedFactor(factor);
    return static_cast<int>(objects_.size());
}

void CBaseBoard::SetAnimationsPaused(bool paused) {
    for (CDrawableObject* object : objects_)
        if (CAnimation* animation = object->GetAnimation())
            animation->SetPaused(paused);
}

// Objects without an animation and looped animations are passed over, so a board that has nothing
// else answers true. A paused animation short of its end keeps the answer false for as long as it
// is paused.
bool CBaseBoard::AreAnimationsFinished() {
    for (CDrawableObject* object : objects_) {
        const CAnimation* animation = object->GetAnimation();
        if (animation != nullptr && !animation->IsLooped() && !animation->IsFinished())
            return false;
    }
    return true;
}

bool CBaseBoard::AnyObjectFlagged() {
    return std::any_of(objects_.begin(), objects_.end(),
                       [](const CDrawableObject* object) { return object->isWayPointObject; });
}

void CBaseBoard::SetObjectsHighlightAlpha(float alpha) {
    for (CDrawableObject* object : objects_)
        object->Highlight().SetAlpha(alpha);
}

void CBaseBoard::SetObjectsHighlightTarget(float alpha) {
    for (CDrawableObject* object : objects_)
        object->Highlight().SetTarget(alpha);
}

// --- Geometry.

void CBaseBoard::SetBoardOffset(float x, float y) {
    offset_ = CVector2(x, y);
    for (CDrawableObject* object : objects_)
        object->SetDrawOffset(x, y);
}

// Board rectangles are worked out in 64 bits: a scene's bounds and its objects' positions come
// from files and may lie at the ends of int, and the offset at the ends of float.
IntRect CBaseBoard::GetBoardRect() const {
    return SaturatedRect(static_cast<long long>(bounds_.x) + TruncateToInt(offset_.x),
                         static_cast<long long>(bounds_.y) + TruncateToInt(offset_.y), bounds_.width,
                         bounds_.height);
}

// The left and top edges are inside, the right and bottom ones are not. With bounds from x 100,
// width 50 and an offset of 10, x from 110 to 159 is inside and 160 is outside.
bool CBaseBoard::ContainsBoardPoint(int x, int y) const {
    const long long px = static_cast<long long>(x) - TruncateToInt(offset_.x);
    const long long py = static_cast<long long>(y) - TruncateToInt(offset_.y);
    return bounds_.x <= px && px < static_cast<long long>(bounds_.x) + bounds_.width && bounds_.y <= py &&
           py < static_cast<long long>(bounds_.y) + bounds_.height;
}

// The start values take part in the result: the left and top edges are never beyond 1000, nor the
// right and bottom ones below 0. A single object at x 1200 with width 50 gives x 1000 and width
// 250.
IntRect CBaseBoard::GetObjectsBounds() const {
    long long minX = 1000;
    long long minY = 1000;
    long long maxRight = 0;
    long long maxBottom = 0;
    for (const CDrawableObject* object : objects_) {
        const IntRect rect = object->GetBounds(0.0f, 0.0f);
        minX = std::min<long long>(minX, rect.x);
        minY = std::min<long long>(minY, rect.y);
        maxRight = std::max(maxRight, static_cast<long long>(rect.x) + rect.width);
        maxBottom = std::max(maxBottom, static_cast<long long>(rect.y) + rect.height);
    }
    return SaturatedRect(minX, minY, maxRight - minX, maxBottom - minY);
}

// Moves objects laid out for the wide scene so that its middle falls on the middle of a narrower
// screen: at a width of 1024 the shift is (1280 - 1024) / 2 = 128, and x 640 becomes 512. Each
// call shifts again, so it should run once per object.
void CBaseBoard::ShiftObjectsForScreenWidth(const std::vector<CDrawableObject*>& objects) {
    if (CScreenInfo::Get().IsWideScreen())
        return;
    const float shift = static_cast<float>(kSceneWidth - CScreenInfo::Get().GetWidth()) / 2.0f;
    for (CDrawableObject* object : objects) {
        const CVector2 at = object->GetCentre();
        object->SetPosition(at.x - shift, at.y);
    }
}

// --- Board alpha and dim.

void CBaseBoard::SetBoardAlpha(float alpha) {
    boardAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

// Hiding and showing exclude each other, and neither resets boardAlpha_, so a fade that is turned
// round goes on from where it was: showing from 0.3 takes 0.35 s after its delay.
void CBaseBoard::BeginHide() {
    hiding_ = true;
    showing_ = false;
}

void CBaseBoard::BeginShow(float delay) {
    showing_ = true;
    showDelay_ = delay;
    hiding_ = false;
}

// One step of the fade. At an update step of 0.01 s the alpha moves by 0.02, so a full fade takes
// about 50 updates; reaching the end clears the flag, after which the alpha stays put.
void CBaseBoard::UpdateBoardAlpha() {
    if (hiding_) {
        boardAlpha_ = std::max(boardAlpha_ - kBoardFadeSpeed * gUpdateStep, 0.0f);
        if (boardAlpha_ <= 0.0f)
            hiding_ = false;
    } else if (showing_) {
        // The show delay runs out before the rise starts.
        if (showDelay_ > 0.0f) {
            showDelay_ -= gUpdateStep;
            return;
        }
        boardAlpha_ = std::min(boardAlpha_ + kBoardFadeSpeed * gUpdateStep, 1.0f);
        if (boardAlpha_ >= 1.0f)
            showing_ = false;
    }
}

// A dialog in slots 1 to 5 raises the dim. One in slot 0 raises it only when it is a
// CDelayedDimDialog whose show delay is over; with another kind of dialog there, or one still
// waiting, the dim falls.
void CBaseBoard::UpdateDialogDim() {
    CDialogHost* dialogs = CDialogOpener::Get().GetDialogHost();
    bool rising = false;
    WidgetContainer* result = nullptr;
    if (dialogs != nullptr) {
        for (int id = 1; id <= 5 && !rising; ++id)
            rising = dialogs->GetDialog(id) != nullptr;
        result = dialogs->GetDialog(0);
        if (!rising && result != nullptr) {
            const auto* delayed = dynamic_cast<const CDelayedDimDialog*>(result);
            rising = delayed != nullptr && delayed->IsShowDelayOver();
        }
    }
    // The modal panel is asked about only when none of these slots holds a dialog, so a dialog
    // waiting in slot 0 keeps the dim down even while a panel is shown.
    if (!rising && result == nullptr)
        rising = IsModalPanelShown();
    // The dim moves towards its end instead of jumping: the way from 0 to 130 at 150 per second
    // takes about 0.87 s, and the clamp stops it at both ends.
    dim_ += (rising ? kDimSpeed : -kDimSpeed) * gUpdateStep;
    dim_ = std::clamp(dim_, 0.0f, kMaxDim);
}

// --- Switching.

void CBaseBoard::RequestBoard(const std::string& file, float delay) {
    if (!requestedPath_.empty())
        return;
    if (delay > 0.0f) {
        delayedRequestPath_ = file;
        delayedRequestDelay_ = delay;
        return;
    }
    requestedPath_ = file;
    CScreenFader::GetInstance()->BeginFadeOut();
}

void CBaseBoard::GoBack() {
    if (!backPath_.empty())
        RequestBoard(backPath_, 0.0f);
}

// Waits until the fader is idle, so that the fade out begun by RequestBoard is over before the
// boards change.
void CBaseBoard::CheckBoardSwitch() {
    if (!CScreenFader::GetInstance()->IsIdle())
        return;
    // A copy, so that the check and the switch use the same path even if OnLeave changes the
    // request.
    const std::string path = requestedPath_;
    // The next board's file is asked for before this board lets go of anything: a switch
    // refused (the player has been told) leaves it whole, and it fades back in.
    if (CBoardSwitcher::Get().CanSwitchTo(path)) {
        OnLeave();
        CBoardSwitcher::Get().SwitchToBoard(path);
        return; // this board is dying now and goes at the end of the pass
    }
    // RequestBoard ignores calls while this is set, so a refused switch must clear it before
    // another board can be asked for.
    requestedPath_.clear();
    CScreenFader::GetInstance()->BeginFadeIn();
}

void CBaseBoard::StopSoundsForSwitch(const std::vector<std::string>& keepPaths) {
    sounds_.StopForSwitch(keepPaths);
}

// --- Digest.

void CBaseBoard::AddToDigest(CDigestHasher& hasher) {
    hasher.AddString(requestedPath_);
    hasher.AddInt(static_cast<int>(objects_.size()));
    for (const CDrawableObject* object : objects_) {
        hasher.AddString(object->GetName());
        const CVector2 at = object->GetPosition();
        hasher.AddFloat(at.x);
        hasher.AddFloat(at.y);
        hasher.AddFloat(object->GetAlpha());
        hasher.AddBool(object->IsHidden());
        hasher.AddBool(object->IsAlive());
        hasher.AddFloat(object->Playback().GetCurrentFrame());
        if (const CAnimation* animation = object->GetAnimation())
            hasher.AddFloat(animation->GetFrame());
    }
    // The hovered object goes in as its index in the list, or -1 for none, since its address would
    // differ from run to run.
    hasher.AddInt(
        hovered_ != nullptr
            ? static_cast<int>(std::find(objects_.begin(), objects_.end(), hovered_) - objects_.begin())
            : -1);
    hasher.AddFloat(boardAlpha_);
    hasher.AddFloat(dim_);
    hasher.AddFloat(hoverTimer_);
    hasher.AddString(delayedRequestPath_);
    hasher.AddFloat(delayedRequestDelay_);
    hasher.AddString(delayedCameraPath_);
    hasher.AddFloat(delayedCameraDelay_);
    music_.AddToDigest(hasher);
    sounds_.AddToDigest(hasher);
    emitters_.AddToDigest(hasher);
    weather_.AddToDigest(hasher);
    loading_.AddToDigest(hasher);
    if (CScreenFader::HasInstance())
        CScreenFader::GetInstance()->AddToDigest(hasher);
}

} // namespace Ruba
