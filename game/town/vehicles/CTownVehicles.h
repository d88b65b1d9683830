#pragma once
// The town's scripted scenes: the wanted scene shown once after level 26, the plane that
// crosses the sky now and then, and the train that runs along the railway and stands at the
// station once the station is built. The town board holds it and calls each step at its place
// in the town's update; it reaches the town through CTownStage and plays its sounds on the
// board's sounds.
//
// Determinism: the timers step once per fixed update; the plane's and the train's draws come
// from the recorded generator.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CBoardSound;
class CDigestHasher;
class CTownStage;

namespace Ruba {
class CBaseBoard;
class CBoardSounds;
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CTownVehicles {
public:
    static constexpr const char* kWantedSceneFile = "data/cut_scenes/level_26_wanted/wanted_back.xml";
    static constexpr const char* kWantedSound = "sounds/level_26_wanted/level_26_wanted";
    static constexpr const char* kPlaneFile = "data/buildings/plane/back.xml";
    static constexpr const char* kPlaneMirrorFile = "data/buildings/plane/back_mirror.xml";
    static constexpr const char* kPlaneSound = "sounds/plane";
    static constexpr const char* kTrainSound = "sounds/town/train_in_motion";

    // The stage and the board's sounds are borrowed and outlive the scenes.
    CTownVehicles(CTownStage& stage, Ruba::CBoardSounds& sounds);
    ~CTownVehicles();
    CTownVehicles(const CTownVehicles&) = delete;
    CTownVehicles& operator=(const CTownVehicles&) = delete;

    // The first plane and the first train wait a while after the town opens.
    void StartTimers();

    // --- The wanted scene.
    // Opens the wanted scene when the active profile has just finished its level.
    void CheckWantedScene();
    void UpdateWantedScene();
    // A click closes the wanted scene at once.
    void CloseWantedScene();
    // The wanted scene is open: the town's buildings and people keep still under it.
    bool HasWantedScene() const { return wantedScene_ != nullptr; }
    // Its pictures have started: the town darkens under it.
    bool IsWantedSceneShown() const;
    void DrawWantedScene(Ruba::Graphics& graphics);
    const std::unique_ptr<Ruba::CBaseBoard>& GetWantedScene() const { return wantedScene_; }

    // --- The plane.
    // Counts down to the next plane, once the player has come far enough.
    void UpdatePlaneTimer();
    void UpdatePlane();
    void DrawPlane(Ruba::Graphics& graphics);
    const std::unique_ptr<Ruba::CBaseBoard>& GetPlaneScene() const { return planeScene_; }
    CVector2 GetPlanePosition() const { return planePosition_; }
    CVector2 GetPlaneTarget() const { return planeTarget_; }
    float GetPlaneTimer() const { return planeTimer_; }

    // --- The train.
    // Finds the train's parts among the town's objects and its sound.
    void PrepareTrain();
    void UpdateTrain();
    const std::vector<Ruba::CDrawableObject*>& GetTrainObjects() const { return trainObjects_; }
    float GetTrainTimer() const { return trainTimer_; }
    bool HasRailway() const { return railway_; }
    CBoardSound* GetTrainSound() const { return trainSound_; }

    void AddToDigest(CDigestHasher& hasher) const;

private:
    // Launches a plane across the sky now.
    void LaunchPlane();
    void UpdateTrainSound();

    CTownStage& stage_;
    Ruba::CBoardSounds& sounds_;
    std::unique_ptr<Ruba::CBaseBoard> wantedScene_;
    float wantedTime_ = 0.0f;
    std::unique_ptr<Ruba::CBaseBoard> planeScene_;
    std::string planeFile_;
    CVector2 planePosition_;
    CVector2 planeTarget_;
    float planeTimer_ = 0.0f;
    std::vector<Ruba::CDrawableObject*> trainObjects_; // owned by the town's objects
    float trainTimer_ = 0.0f;
    bool railway_ = false;
    CBoardSound* trainSound_ = nullptr; // owned by the town's sound list
};
