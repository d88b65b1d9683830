// Construction, image kinds, image switching and the plain operations of a scene object.
#include "game/world/objects/CDrawableObject.h"

#include "engine/video/ZVideo.h"
#include "framework/math/Color.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/util/FileUtils.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CSceneBoard.h"

// Gives a scene object its visual source and keeps its names, frames, keyframe animation,
// placement and hit area in step with it. A source is loaded by name; the names derived from it
// then lead to a numbered frame sequence, so names come before sequence both at construction and
// when the image is changed. Centre, scale and angle are stored without the animation's share,
// which the getters add on request. Hit tests build on those getters, down to the draw position.
// The flag below is read while a source loads and decides whether an action emitter is acquired or
// only marked.
bool gDeferActionEmitters = false;

namespace Ruba {

namespace {

CImageEntry LookUpImage(const std::string& name, bool fallback) {
    // With fallback off, the caller has to check the entry's image for null; SetupFrameSequence
    // uses that to probe for a first frame.
    return CImageSource::Get().GetImage(name, false, fallback, false);
}

// The application's board on the screen as scene objects see it; null when there is none or
// it has no scene.
CSceneBoard* BoardOnTheScreen() {
    return CBoardSwitcher::Get().GetCurrentBoardAs<CSceneBoard>();
}

} // namespace

// An empty path leaves the object without a source or names until LoadFromXml gives it one.
// Otherwise the centre is moved by half the picture's size, since positions mean the middle of the
// picture and not its corner.
CDrawableObject::CDrawableObject(const std::string& path, CSceneBoard* parentBoard)
    : parentBoard_(parentBoard) {
    // Only the town zooms. Its emitters are asked of the application's board on the screen,
    // not of the object's own board: the town's weather belongs to no board.
    CSceneBoard* current = BoardOnTheScreen();
    emitter_.SetFollowsSceneScale(current != nullptr && current->GetBoardKind() == kBoardTown);
    if (path.empty())
        return;
    LoadSource(path, false);
    if (video_ && video_->getFrameWidth() > 0.0f) {
        // The halves are whole pixels: a video 101 wide moves the centre by 50, not 50.5. A video
        // that failed to open has been dropped by LoadSource, and the size of its substitute image
        // is used instead.
        centre_.x += static_cast<float>(TruncateToInt(video_->getFrameWidth()) / 2);
        centre_.y += static_cast<float>(TruncateToInt(video_->getFrameHeight()) / 2);
    } else {
        centre_.x += static_cast<float>(image_.frameRect.width / 2);
        centre_.y += static_cast<float>(image_.frameRect.height / 2);
    }
    SetupFrameSequence();
}

CSceneBoard* CDrawableObject::CurrentBoard() const {
    // An object of no board (the weather's, a dialog's) reaches the board on the screen all the
    // same: its frame rules and the emitters of its fade-out play there.
    return parentBoard_ != nullptr ? parentBoard_->GetCurrentSceneBoard() : BoardOnTheScreen();
}

CDrawableObject::~CDrawableObject() {
    // The channels belong to looped sounds started by frame actions; without this they would play
    // on with no object left to stop them.
    for (const LoopedFrameSound& sound : loopedFrameSounds_)
        CSoundPlayer::Get().StopChannel(sound.channel);
}

// The kind follows the name: ".emt" an emitter, ".xml" a nested description, ".ogv" a video,
// anything else an image.
void CDrawableObject::LoadSource(const std::string& name, bool fromXml) {
    emitter_.SetKind(NameContains(name, ".emt"));
    if (emitter_.IsEmitterObject()) {
        image_ = LookUpImage("images/ps", true);
        const bool action = NameContains(name, "action_");
        if (fromXml)
            emitter_.SetActionEmitter(action);
        // The flag holds back an action emitter whether its name came from the constructor or from
        // XML. Such an object keeps its names and its substitute image, and DrawFrame answers true
        // for it without drawing.
        if (gDeferActionEmitters && action) {
            deferredActionEmitter = true;
        } else {
            emitter_.Acquire(ExtractFileName(name, true));
        }
        SetNames(name);
        return;
    }
    if (NameContains(name, ".xml")) {
        isNestedDescription = true;
        SetNames(name);
        return;
    }
    if (NameContains(name, ".ogv")) {
        // The transparency of a video lies in a second file with an underscore added: clip.ogv
        // goes with clip_.ogv in the same folder. It has to be opened first, because the main
        // video receives it in its own open call. Without a usable second file the main video is
        // opened with null in its place.
        const std::string alphaName = ExtractFolderPath(name, true) + ExtractFileName(name, true) + "_.ogv";
        if (FileExists(alphaName)) {
            alphaVideo_ = std::make_unique<ZVideo>();
            if (!alphaVideo_->open(alphaName.c_str(), false, nullptr, nullptr, false, false) ||
                alphaVideo_->getFrameWidth() <= 0.0f)
                alphaVideo_.reset();
        }
        // Looked up before the video is opened, so an object whose video fails still has an image
        // and a size.
        image_ = LookUpImage("images/video", true);
        video_ = std::make_unique<ZVideo>();
        if (!video_->open(name.c_str(), false, alphaVideo_.get(), nullptr, false, false) ||
            video_->getFrameWidth() <= 0.0f)
            video_.reset();
        SetNames(name);
        return;
    }
    SetNames(name);
    // SetNames has run by now, so a name from XML is looked up in its normalised form, while a
    // name from the constructor is used as given.
    image_ = LookUpImage(fromXml ? path_ : name, true);
}

// path: the folder and the lower-case file name without extension, normalised; the base name
// keys the frame actions and marks way-point objects.
void CDrawableObject::SetNames(const std::string& imagePath) {
    baseName_ = LowerCaseCopy(ExtractFileName(imagePath, true));
    path_ = NormalizePath(ExtractFolderPath(imagePath, true) + baseName_);
    isWayPointObject = false;
    // The base name is already in lower case here. For "path_2" the character at index 5 is '2',
    // which gives list 2; plain "path" gives list 1. For other names wayPointList keeps its old
    // value and only the flag tells.
    if (baseName_ == "path" || baseName_ == "path_2" || baseName_ == "path_3") {
        isWayPointObject = true;
        wayPointList = baseName_ == "path" ? 1 : baseName_[5] - '0';
    }
    needPredrawPersons_ = NameContains(baseName_, "need_predraw_pers");
    // The actions are copied and replaced as a whole, so an image without actions does not keep
    // those of the image before it.
    auto actions = gInteractionActions.find(baseName_);
    if (actions != gInteractionActions.end())
        frameActions_ = actions->second;
    else
        frameActions_.clear();
}

// An image named like fire_0000 plays fire_0000, fire_0001 ... as a frame sequence.
void CDrawableObject::SetupFrameSequence() {
    // Cleared first, so that after a change to a plain image the old frames do not go on playing.
    playback_.ClearSequence();
    const size_t underscore = baseName_.rfind('_');
    if (underscore == std::string::npos)
        return;
    // Only the part after the last underscore is cut off: big_fire_0012 gives the prefix
    // big_fire_. The probe below always asks for 0000, whatever number the name carries.
    const std::string prefix = ExtractFolderPath(path_, false) + "/" + baseName_.substr(0, underscore + 1);
    if (!LookUpImage(prefix + "0000", false).image)
        return;
    playback_.LoadSequence(prefix);
}

// A request for the image already shown returns at once and leaves a pending change waiting. Any
// other request replaces the pending one. With a delay nothing visible changes yet: direction,
// overlay and image are touched only by a call without delay.
void CDrawableObject::ChangeImage(const std::string& name, float delay, bool keepOld, bool wholePath) {
    if (IsSamePath(name, baseName_))
        return;
    changes_.ClearPending();
    if (delay > 0.0f) {
        changes_.SetPending(name, delay, keepOld, wholePath);
        return;
    }
    playback_.SetDirection(1.0f);
    if (keepOld) {
        // The old picture has to be copied before image_ and the names are replaced below. It
        // starts at the object's present alpha. The cell is not reset in this case, because
        // DrawImage draws the old and the new picture with the same cell number.
        FadingOverlay overlay;
        overlay.image = CurrentEntry();
        overlay.name = baseName_;
        overlay.alpha = alpha_;
        overlay_ = std::move(overlay);
    } else {
        playback_.ResetCell();
    }
    // Built from the old path_, so it must be done before SetNames overwrites that;
    // SetupFrameSequence in turn needs the new names.
    const std::string path = wholePath ? name : NormalizePath(ExtractFolderPath(path_, true) + name);
    image_ = LookUpImage(path, true);
    SetNames(path);
    SetupFrameSequence();
}

// The previous animation is destroyed before the new one is built for this object. Placing comes
// after the assignment, because PlaceAnimation works on animation_. The scene-scale setting is
// handed over once, here, so a later write to followsSceneScale does not reach the animation by
// itself.
void CDrawableObject::AttachAnimation(const std::string& file, bool looped, bool smooth) {
    animation_.reset();
    animationSmooth_ = smooth;
    animation_ = std::make_unique<CAnimation>(file, this);
    animation_->SetLooped(looped);
    PlaceAnimation();
    animation_->SetFollowsSceneScale(followsSceneScale);
}

void CDrawableObject::PlayAnimation(const std::string& file, bool looped, bool smooth, bool remember) {
    // Must be read before AttachAnimation destroys the running animation.
    if (remember && animation_) {
        returnAnimation_ = animation_->GetFileName();
        returnLooped_ = animation_->IsLooped();
    }
    AttachAnimation(file, looped, smooth);
    animation_->SetReturnWhenFinished(true);
    // Brings the draw alpha in line at once instead of at the next update: an animation alpha of
    // 0.5 on an object alpha of 200 gives 100.
    drawAlpha_ = TruncateToInt(ClampToRange(animation_->GetAlpha() * alpha_, 0.0f, 255.0f));
}

void CDrawableObject::DeleteAnimation() {
    animation_.reset();
}

void CDrawableObject::ScaleTo(float x, float y, float step, float delay) {
    scaleTarget_ = CVector2(x, y);
    scaleStep_ = step;
    scaleDelay_.Set(delay);
}

void CDrawableObject::ClearAlpha() {
    alpha_ = 0.0f;
    drawAlpha_ = 0;
    // A mesh is drawn with a colour of its own, so clearing the two alphas alone would leave it
    // visible.
    if (animation_)
        animation_->SetMeshColor(Color(255, 255, 255, 0));
}

void CDrawableObject::RemoveFadedOut() {
    removed_ = true;
    // Stops the countdown too, so an object revived later does not inherit what was left of its
    // old life time.
    lifeTime_.Clear();
}

void CDrawableObject::SpawnAtObject(const std::string& emitterName) {
    CSceneBoard* board = CurrentBoard();
    if (board == nullptr)
        return;
    // The position includes the animation's offset, so the effect appears where the object is seen
    // and not at its resting centre.
    const CVector2 at = GetPosition();
    board->SpawnEmitter(at.x, at.y, emitterName, false, nullptr, false);
}

// Sets both alphas, the exact one and the whole number used for drawing, so that they agree before
// the next update: 127.9 is kept as it is and drawn as 127.
void CDrawableObject::SetAlpha(float alpha) {
    alpha_ = ClampToRange(alpha, 0.0f, 255.0f);
    drawAlpha_ = TruncateToInt(alpha_);
}

void CDrawableObject::SetLifeTime(float seconds) {
    lifeTime_.Set(seconds);
    // Written as a negation so that zero, a negative number and NaN all remove the object at once.
    // It is only marked as removed; deleting it is left to its owner.
    if (!(seconds > 0.0f))
        removed_ = true;
}

// Reaches the animation attached at the moment; after attaching another one the rate has to be set
// again.
void CDrawableObject::SetPlaybackSpeed(float rate) {
    playback_.SetRate(rate);
    if (animation_)
        animation_->SetSpeedFactor(rate);
}

void CDrawableObject::SetAnimationLooped(bool looped) {
    if (animation_)
        animation_->SetLooped(looped);
    if (MP_Emitter* emitter = emitter_.Get())
        emitter->SetLoopMode(looped ? 1 : 2);
}

void CDrawableObject::SetAngle(float angle) {
    // Setting both angles leaves no difference to turn back through.
    angle_ = targetAngle_ = angle;
}

void CDrawableObject::SetColor(int red, int green, int blue) {
    red_ = red < 0 ? 0 : (red > 255 ? 255 : red);
    green_ = green < 0 ? 0 : (green > 255 ? 255 : green);
    blue_ = blue < 0 ? 0 : (blue > 255 ? 255 : blue);
}

void CDrawableObject::SetDrawOffset(float x, float y) {
    drawOffset_ = CVector2(x, y);
    // The mesh origin contains the draw offset, so it has to be computed again.
    PlaceAnimation();
}

void CDrawableObject::PlaceAnimation() {
    if (animation_) {
        const CVector2 at = GetDrawPosition(false);
        animation_->SetMeshOrigin(at.x, at.y);
    }
}

float CDrawableObject::GetFrameDelay() const {
    return image_.animation.frameDelay;
}

CVector2 CDrawableObject::GetScale() const {
    if (!animation_)
        return scale_;
    // The factors multiply, so a mirrored object (-1) under an animation scale of 0.5 gives -0.5
    // and stays mirrored.
    const CVector2 s = animation_->GetScale();
    return CVector2(scale_.x * s.x, scale_.y * s.y);
}

float CDrawableObject::GetAngle() const {
    return animation_ ? angle_ + animation_->GetAngle() : angle_;
}

CVector2 CDrawableObject::GetPosition() const {
    if (!animation_)
        return centre_;
    const CVector2 offset = animation_->GetPosition();
    // Animation offsets are fractions of a 1024 by 768 scene: a centre x of 100 with an offset of
    // 0.25 gives 356.
    return CVector2(centre_.x + offset.x * 1024.0f, centre_.y + offset.y * 768.0f);
}

const CImageEntry& CDrawableObject::CurrentEntry() const {
    return playback_.CurrentEntry(image_);
}

CVector2 CDrawableObject::GetDrawPosition(bool withAnimation) const {
    const CImageEntry& entry = CurrentEntry();
    const CVector2 scale = GetScale();
    // The image's shift changes sides when the object is mirrored: at centre 100 a shift of 8
    // gives 108, and with scale -1 it gives 92. Only the sign of the scale counts here, not its
    // size.
    const float signX = scale.x < 0.0f ? -1.0f : 1.0f;
    const float signY = scale.y < 0.0f ? -1.0f : 1.0f;
    CVector2 at(centre_.x + drawOffset_.x + static_cast<float>(entry.shiftX) * signX,
                centre_.y + drawOffset_.y + static_cast<float>(entry.shiftY) * signY);
    if (withAnimation && moveWithAnimation_ && animation_) {
        const CVector2 offset = animation_->GetPosition();
        at.x += offset.x * 1024.0f;
        at.y += offset.y * 768.0f;
    }
    return at;
}

int CDrawableObject::GetFrameWidth() const {
    if (video_)
        return TruncateToInt(video_->getFrameWidth());
    // The size of one cell, without the object's scale: a sheet 400 wide with 4 columns gives 100.
    // It is taken from image_ and not from the current frame, so the bounds keep their size while
    // a sequence plays.
    return image_.columns > 0 ? image_.frameRect.width / image_.columns : image_.frameRect.width;
}

int CDrawableObject::GetFrameHeight() const {
    if (video_)
        return TruncateToInt(video_->getFrameHeight());
    return image_.rows > 0 ? image_.frameRect.height / image_.rows : image_.frameRect.height;
}

CVector2 CDrawableObject::GetTopLeft() const {
    // A nested description has no picture to centre, so its centre serves as the corner.
    if (isNestedDescription)
        return centre_;
    const CVector2 at = GetDrawPosition(true);
    return CVector2(at.x - static_cast<float>(GetFrameWidth()) / 2.0f,
                    at.y - static_cast<float>(GetFrameHeight()) / 2.0f);
}

// The margins widen the rectangle on each side and hitMargin narrows it. With a left edge at 100,
// a width of 50, hitMargin 10 and no other margin, it runs from 110 and is 30 wide. The insets
// differ: x moves the left edge and width is taken off the whole width, so an even inset of 4 on
// both sides needs x 4 and width 8.
IntRect CDrawableObject::GetBounds(float marginX, float marginY) const {
    const CVector2 topLeft = GetTopLeft();
    const float margin = static_cast<float>(hitMargin);
    // In 64 bits: a position far out (a damaged file) is held at the ends of int, not wrapped.
    return SaturatedRect(static_cast<long long>(TruncateToInt(margin + topLeft.x - marginX)) + hitInsets.x,
                         static_cast<long long>(TruncateToInt(margin + topLeft.y - marginY)) + hitInsets.y,
                         static_cast<long long>(GetFrameWidth()) + TruncateToInt((marginX - margin) * 2.0f) -
                             hitInsets.width,
                         static_cast<long long>(GetFrameHeight()) + TruncateToInt((marginY - margin) * 2.0f) -
                             hitInsets.height);
}

// The point is compared in the object's own scene coordinates; neither the camera nor the board's
// offset is applied here. Full transparency means an alpha of exactly 0, so an object that is
// nearly invisible can still be hit, except while it fades in.
bool CDrawableObject::HitTest(int x, int y) const {
    if (removed_ || !collidable_ || (alpha_ == 0.0f && noHitWhenTransparent_) ||
        (hidden_ && noHitWhenHidden) || fade_.IsFadingIn())
        return false;
    return RectContainsPoint(GetBounds(0.0f, 0.0f), x, y);
}

// No image carries a per-pixel mask, so only objects picked by their rectangle are found. An
// emitter object is never found, whether or not the pool had its emitter.
bool CDrawableObject::HitTestPixels(int x, int y) const {
    if (emitter_.IsEmitterObject() || !collideByRect)
        return false;
    return HitTest(x, y);
}

void CDrawableObject::Draw(Graphics& graphics) {
    DrawOnBoard(graphics, parentBoard_, true);
}

float CDrawableObject::GetSortY() {
    return centre_.y + (parentBoard_ ? parentBoard_->GetBoardOffset().y : 0.0f);
}

bool CDrawableObject::DrawOnBoard(Graphics& graphics, CSceneBoard* board, bool useBoardAlpha) {
    // DrawFrame refuses hidden objects, so the flag is lifted for this one call and then put back.
    // Passing the object's own render queue makes the layer test succeed as well.
    const bool hidden = hidden_;
    hidden_ = false;
    const float factor = useBoardAlpha && board ? board->GetBoardAlpha() : 1.0f;
    const bool drew = DrawFrame(graphics, renderQueue_, board, factor);
    hidden_ = hidden;
    return drew;
}

} // namespace Ruba
