// The town's scripted scenes: the wanted scene shown once after level 26, the plane that
// crosses the sky now and then, and the train that runs along the railway and stands at the
// station once the station is built.
#include <cmath>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/stage/CTownStage.h"
#include "game/town/vehicles/CTownVehicles.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/CBoardSounds.h"
#include "game/world/objects/CDrawableObject.h"

using Ruba::CBaseBoard;
using Ruba::CDrawableObject;

namespace {

constexpr const char* kWantedFlag = "was_level_26_cutscene";
constexpr int kWantedLevel = 26;
constexpr float kWantedStartDelay = 1.8f;
// The wanted scene fades out this long after its animations have ended.
constexpr float kWantedStandSeconds = 10.0f;
constexpr float kPlaneSpeed = 150.0f;
constexpr const char* kStation = "building_15";
constexpr const char* kRailway = "iron_road_01";
constexpr const char* kTrainNames[] = {"train_big",         "train_smoke_1",     "wagon_big",
                                       "train_big_stick_1", "train_big_stick_2", "train_big_stick_3",
                                       "train_big_cut"};
// An animation file name ends in this many characters that the stay file replaces.
constexpr size_t kTrainFileTail = 10;

bool IsTrainName(const std::string& name) {
    for (const char* train : kTrainNames)
        if (name == train)
            return true;
    return false;
}

// A small board of its own read from a scene file, drawn by the town rather than as a widget.
// Its objects follow the town's camera as the scene's do, until told otherwise.
std::unique_ptr<CBaseBoard> LoadSceneBoard(const std::string& file) {
    auto scene = std::make_unique<CBaseBoard>(file, false);
    scene->LoadObjects(file);
    scene->SetDrawsAsWidget(false);
    return scene;
}

// The tuning's period, never so short that a plane would start in every update.
float PlaneFlyPeriod() {
    return gPlaneFlyPeriod >= kShortestPlaneFlyPeriod ? gPlaneFlyPeriod : kShortestPlaneFlyPeriod;
}

} // namespace

CTownVehicles::CTownVehicles(CTownStage& stage, Ruba::CBoardSounds& sounds)
    : stage_(stage), sounds_(sounds) {}

CTownVehicles::~CTownVehicles() = default;

void CTownVehicles::StartTimers() {
    planeTimer_ = PlaneFlyPeriod() / 3.0f;
    trainTimer_ = 15.0f + CRandomSource::Get().RecordedRandomFloat(60.0f);
}

// --- The wanted scene.

void CTownVehicles::CheckWantedScene() {
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile == nullptr || !profile->HasLevelResult(kWantedLevel) ||
        profile->GetFlag(kWantedFlag) == "yes")
        return;
    profile->SetFlag(kWantedFlag, "yes", true);
    std::unique_ptr<CBaseBoard> scene = LoadSceneBoard(kWantedSceneFile);
    // A missing or empty scene shows nothing: it is not kept to dim the town for nothing.
    if (scene->GetObjects().empty())
        return;
    // The wanted scene stands on the screen, whatever the town's camera.
    scene->SetObjectsStateFlag(false);
    const IntRect rect = scene->GetBoardRect();
    scene->SetBoardOffset(
        static_cast<float>(CScreenInfo::Get().GetWidth()) * 0.5f - static_cast<float>(rect.width) * 0.5f,
        static_cast<float>(CScreenInfo::Get().GetHeight()) * 0.5f - static_cast<float>(rect.height) * 0.5f);
    for (CDrawableObject* object : scene->GetObjects())
        object->SetStartDelay(kWantedStartDelay);
    sounds_.Schedule(kWantedSound, kWantedStartDelay, 2);
    wantedScene_ = std::move(scene);
    wantedTime_ = 0.0f;
}

void CTownVehicles::UpdateWantedScene() {
    if (!wantedScene_)
        return;
    wantedScene_->Update();
    if (wantedScene_->AreAnimationsFinished())
        wantedTime_ += gUpdateStep;
    if (!wantedScene_->IsHiding() && wantedTime_ > kWantedStandSeconds)
        wantedScene_->BeginHide();
    if (wantedScene_->GetBoardAlpha() <= 0.0f)
        wantedScene_.reset();
}

void CTownVehicles::CloseWantedScene() {
    if (wantedScene_)
        wantedTime_ = 10000.0f;
}

bool CTownVehicles::IsWantedSceneShown() const {
    if (!wantedScene_ || wantedScene_->GetObjects().empty())
        return false;
    return wantedScene_->GetObjects().front()->GetStartDelay() <= 0.0f;
}

// --- The plane.

void CTownVehicles::UpdatePlaneTimer() {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile == nullptr || profile->GetNextLevelId() < gPlaneStartFlyLevel)
        return;
    planeTimer_ -= gUpdateStep;
    if (planeTimer_ <= 0.0f)
        LaunchPlane();
}

void CTownVehicles::LaunchPlane() {
    // A flight that starts while the last one is still in the air takes its place: the last
    // one's sound fades out as it would have on arriving. Each flight's sound goes once it has
    // faded out, so that flights never pile sounds up, however short the period.
    if (planeScene_ && (planePosition_.x != planeTarget_.x || planePosition_.y != planeTarget_.y))
        sounds_.Stop(kPlaneSound, true, 0.0f, 1.0f);
    if (CBoardSound* sound = sounds_.Add(kPlaneSound, true, 0.0f, 1.0f))
        sound->SetRemoveWhenSilent(true);
    planeTimer_ = PlaneFlyPeriod();
    const float width = static_cast<float>(CScreenInfo::Get().GetWidth());
    const float height = static_cast<float>(CScreenInfo::Get().GetHeight());
    CVector2 direction = CVector2(0.6f, 0.2f).Normalized();
    const float length = CVector2(width + 400.0f, height + 400.0f).Length();
    planePosition_ = CVector2(-200.0f, CRandomSource::Get().RecordedRandomFloat(200.0f) - 150.0f);
    planeTarget_ = planePosition_ + direction * length;
    std::string file = kPlaneFile;
    if (CRandomSource::Get().RecordedRandomInt(100) > 50) {
        file = kPlaneMirrorFile;
        planePosition_.x = width + 200.0f;
        direction.x = -direction.x;
        planeTarget_ = planePosition_ + direction * length;
    }
    if (planeScene_ && !IsSamePath(planeFile_, file))
        planeScene_.reset();
    if (!planeScene_) {
        planeScene_ = LoadSceneBoard(file);
        planeFile_ = file;
    }
    planeScene_->SetBoardOffset(planePosition_.x, planePosition_.y);
    for (CDrawableObject* object : planeScene_->GetObjects())
        object->Revive();
}

void CTownVehicles::UpdatePlane() {
    if (!planeScene_)
        return;
    planeScene_->Update();
    if (planePosition_.x == planeTarget_.x && planePosition_.y == planeTarget_.y)
        return;
    const bool arrived =
        MoveTowardsPoint(planePosition_, planeTarget_.x, planeTarget_.y, kPlaneSpeed * gUpdateStep);
    planeScene_->SetBoardOffset(planePosition_.x, planePosition_.y);
    if (!arrived)
        return;
    sounds_.Stop(kPlaneSound, true, 0.0f, 1.0f);
    for (CDrawableObject* object : planeScene_->GetObjects())
        object->SetLifeTime(0.0f);
}

void CTownVehicles::DrawPlane(Ruba::Graphics& graphics) {
    if (planeScene_)
        planeScene_->Draw(graphics);
}

// --- The train.

void CTownVehicles::PrepareTrain() {
    const bool station = IsTownBuildingBuilt(kStation);
    for (CDrawableObject* object : stage_.GetTownSceneObjects()) {
        if (!IsTrainName(object->GetName()))
            continue;
        trainObjects_.push_back(object);
        object->SetLifeTime(0.0f);
        CAnimation* animation = object->GetAnimation();
        if (animation == nullptr)
            continue;
        animation->SetLooped(false);
        const std::string file = animation->GetFileName();
        // With a station the train's runs end standing at it.
        if (station && file.size() > kTrainFileTail)
            object->AttachAnimation(file.substr(0, file.size() - kTrainFileTail) + "stay.anm", false, true);
    }
    const CDrawableObject* railway = stage_.GetTownScene().FindDrawableByName(kRailway);
    railway_ = railway != nullptr && railway->IsAlive();
    trainSound_ = sounds_.Add(kTrainSound, true, 0.0f, 1.0f);
    if (trainSound_ != nullptr) {
        trainSound_->Stop(1.0f);
        trainSound_->SetRemoveWhenSilent(false);
    }
}

void CTownVehicles::UpdateTrain() {
    if (!railway_)
        return;
    trainTimer_ -= gUpdateStep;
    if (trainTimer_ <= 0.0f) {
        trainTimer_ = 45.0f + CRandomSource::Get().RecordedRandomFloat(60.0f);
        for (CDrawableObject* object : trainObjects_) {
            if (CAnimation* animation = object->GetAnimation()) {
                animation->SetFrame(0.0f);
                animation->SetLooped(false);
            }
            if (MP_Emitter* emitter = object->Emitter().Get())
                emitter->Restart();
            object->Revive();
            object->SetAlpha(255.0f);
            object->RemoveAfterAnimation();
        }
    }
    UpdateTrainSound();
}

void CTownVehicles::UpdateTrainSound() {
    if (trainSound_ == nullptr || trainObjects_.empty())
        return;
    CAnimation* animation = trainObjects_.front()->GetAnimation();
    if (animation == nullptr)
        return;
    bool moving = false;
    const float frame = animation->GetFrame();
    if (!animation->IsFinished() && frame > 1.0f) {
        const CVector2 now = animation->GetPosition();
        animation->SetFrame(frame - 1.0f);
        const CVector2 before = animation->GetPosition();
        animation->SetFrame(frame);
        moving = CVector2(now.x - before.x, now.y - before.y).Length() > 0.0001f;
    }
    if (moving) {
        if (!trainSound_->IsFadingIn() && trainSound_->GetFadeLevel() < 1.0f)
            trainSound_->Start(1.0f);
    } else if (!trainSound_->IsFadingOut() && trainSound_->GetFadeLevel() > 0.0f) {
        trainSound_->Stop(1.0f);
    }
}

void CTownVehicles::DrawWantedScene(Ruba::Graphics& graphics) {
    if (wantedScene_)
        wantedScene_->Draw(graphics);
}

void CTownVehicles::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddBool(wantedScene_ != nullptr);
    hasher.AddFloat(wantedTime_);
    hasher.AddBool(planeScene_ != nullptr);
    hasher.AddFloat(planeTimer_);
    hasher.AddFloat(planePosition_.x);
    hasher.AddFloat(planePosition_.y);
    hasher.AddFloat(trainTimer_);
}
