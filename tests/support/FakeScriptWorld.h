#pragma once
// A stand-in for the level as its scripts see it: a level id (in the level's status) and a
// first-play answer the test sets, empty lists (every object a script names is missing, and
// there is nothing to order), the board's stage, and a record, in order, of the dialogs, shakes,
// sounds, effects, locks, hint-arrow steps and errands asked for.
#include <memory>
#include <string>
#include <vector>

#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/population/CBuiltBuildingPersons.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/sheriff/CGliderFlights.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/FakeGoalWorld.h"
#include "support/FakeLevel.h"
#include "support/FakeRouteMeasureWorld.h"
#include "support/RecordingLevelStage.h"

namespace testsupport {

class FakeScriptWorld : public CLevelStage,
                        public CSceneBoard,
                        public CLevelProfile,
                        public CScriptDialogs,
                        public CGliderFlights,
                        public CBuiltBuildingPersons {
public:
    bool IsFirstPlay() override { return firstPlay; }
    bool HasProfile() override { return true; }
    bool IsProfileFlagSet(const std::string&) override { return false; }
    void SetProfileFlag(const std::string&) override {}
    bool IsHardMode() override { return false; }
    void StoreLevelResult(int, int) override {}
    // The stage: the scene is this one, without objects; sounds, locks and over-drawing are
    // recorded, the rest answers quietly.
    CSceneBoard& GetScene() override { return *this; }
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return objects_; }
    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string&) override { return {}; }
    Ruba::CDrawableObject* MakeSceneObject(const std::string&, const std::string&, float, float) override {
        return nullptr;
    }
    Ruba::CDrawableObject* AddSceneObject(std::unique_ptr<Ruba::CDrawableObject> object) override {
        added_.push_back(std::move(object));
        return added_.back().get();
    }
    void TakeOutSceneObject(Ruba::CDrawableObject*) override {}
    int GetBoardWidth() override { return 1024; }
    int GetBoardHeight() override { return 768; }
    bool IsBoardOnScreen() override { return true; }
    std::string GetLevelFileName() override { return std::string(); }
    int GetUpdateCount() const override { return 0; }
    void SpawnEffect(const std::string&, float, float) override {}
    bool IsPickingLocked() override { return false; }
    CEffectList& GetEffects() override { return effectList_; }
    CGameDialog* StartDialog(const std::string& file, float delay) override {
        calls.push_back("dialog " + file + " " + Seconds(delay));
        return nullptr;
    }
    void ScheduleSound(const std::string& name, float delay, int) override {
        calls.push_back("sound " + name + " " + Seconds(delay));
    }
    void LockInput(float seconds) override { calls.push_back("lock " + Seconds(seconds)); }
    void HideStartHint() override { calls.push_back("hide start hint"); }
    CGameDialog* StartDialogPointingAt(const std::string&, float, float) override { return nullptr; }
    CGameDialog* GetOpenDialog() override { return nullptr; }
    bool IsDialogPageDone() override { return true; }
    void EndWolfTutorialPage() override {}
    void ProlongWolfTutorial() override {}
    void ProlongAddWorkerTutorial(CBuilding*) override {}
    void DrawOverScene(Ruba::CDrawableObject*) override { calls.push_back("draw over"); }
    Ruba::CDrawableObject* GetLevelHintArrow() override { return nullptr; }
    Ruba::CDrawableObject* MakeHintArrow() override { return nullptr; }
    void SetHintTimer(float seconds) override { calls.push_back("hint timer " + Seconds(seconds)); }
    void HideHintArrow() override { calls.push_back("hide hint arrow"); }
    void SendToGlider() override { calls.push_back("sheriff to glider"); }
    void StartGliderFlight(CPerson*, CInteractionObj*) override { calls.push_back("glider flight"); }
    // What every level's persons do is not the scripts' own: nothing is recorded.
    void OnBuildingBuilt(CBuilding*) override {}
    // The scene: no object of any name, the camera shakes and the emitters recorded.
    CVector2 GetBoardOffset() override { return CVector2(); }
    float GetBoardAlpha() override { return 1.0f; }
    int GetBoardKind() override { return 1; }
    Ruba::CDrawableObject* FindDrawableByName(const std::string&) override { return nullptr; }
    MP_Emitter* SpawnEmitter(float, float, const std::string& name, bool, Ruba::CDrawableObject*,
                             bool) override {
        calls.push_back("emitter " + name);
        return nullptr;
    }
    void StartCameraAnimation(const std::string& file, float delay) override {
        calls.push_back("shake " + file + " " + Seconds(delay));
    }
    CSceneBoard* GetCurrentSceneBoard() override { return this; }
    void SignalObjectGroup(Ruba::Graphics&, CSceneBoard*) override {}

    // Seconds as the record writes them: to a tenth.
    static std::string Seconds(float seconds) {
        const int tenths = static_cast<int>(seconds * 10.0f + (seconds < 0.0f ? -0.5f : 0.5f));
        std::string text =
            std::to_string(tenths / 10) + "." + std::to_string((tenths < 0 ? -tenths : tenths) % 10);
        return tenths < 0 && tenths > -10 ? "-" + text : text;
    }

    // The parts of the level the scripts read: the status with the level id, no buildings,
    // producers, persons or way points, and the goals.
    CLevelScriptRunner::Level Level() {
        return {level.status, structures_, persons_, level.routes, measures_, goals, *this};
    }

    bool firstPlay = true;
    FakeLevel level;
    FakeGoalWorld goalWorld;
    CLevelGoals goals{goalWorld.Level()};
    std::vector<std::string> calls;

private:
    class SilentEffects : public CBuildingEffects {
    public:
        void PlaySound(const std::string&) override {}
        void SpawnEmitter(const std::string&, float, float) override {}
        void AddLoopedSound(const std::string&) override {}
    };

    RecordingLevelStage stage_;
    SilentEffects effects_;
    CLevelStructures structures_{stage_, level.context, {effects_}, {level.routes}};
    std::vector<std::unique_ptr<CPerson>> persons_;
    std::vector<Ruba::CDrawableObject*> objects_;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> added_;
    CEffectList effectList_;
    FakeRouteMeasureWorld measureWorld_;
    CLevelRouteMeasures measures_{measureWorld_, {level.status, measureWorld_, measureWorld_, measureWorld_}};
};

} // namespace testsupport
