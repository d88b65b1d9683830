#pragma once
// The town map, shown between levels: the board of kind 3, made for data/town/town.xml and for
// every board file without a "level_type". Its scene is the file named by the board file's
// "background"; every scene object whose image names a building scene (an ".xml" under
// data/town_buildings/) becomes a town building. The HUD leads to the level map, the options,
// the profiles, the credits and out; the camera pans with a drag and zooms with the wheel and
// is kept in the profile between visits.
//
// The town's behaviours are components that own their state, each handed the stage (the
// board's own services) and the siblings it asks: the HUD (town/hud), the camera and the
// splashes (town/camera), the buildings (town/buildings), the purchases (town/economy), the
// workers (town/workers), the walking network and the people (town/people), the dialog
// (town/dialog) and the scripted scenes (town/vehicles). The board composes them, keeps the
// order of the frame's steps, hands input to them and draws.
//
// The scene is drawn in three bands: the scene objects in their layers; then one list of what
// stands on the ground (the town's people, its buildings with their parts, and the scene
// objects whose name holds "_sort") sorted by depth with ties kept in the order gathered;
// then the objects that cover everything ("_over_object" and the fountain).
//
// Determinism: buildings are kept in the order of the town file (never in pointer order), the
// depth sort is stable, and every timer steps once per fixed update.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/boards/CTownBuildingChanges.h"
#include "game/screens/gamedialog/CGameDialogOwner.h"
#include "game/town/buildings/CTownBuildings.h"
#include "game/town/camera/CTownCamera.h"
#include "game/town/camera/CTownSplashes.h"
#include "game/town/dialog/CTownDialog.h"
#include "game/town/economy/CTownEconomy.h"
#include "game/town/hud/CTownHud.h"
#include "game/town/people/CTownInhabitants.h"
#include "game/town/stage/CTownStage.h"
#include "game/town/vehicles/CTownVehicles.h"
#include "game/town/workers/CTownWorkers.h"
#include "game/world/board/CBaseBoard.h"

class CSortedObject;

namespace Ruba {

class CTownBoard : public CBaseBoard,
                   public CTownStage,
                   public CGameDialogOwner,
                   public CTownBuildingChanges {
public:
    static constexpr const char* kSelectLevelFile = "data/select_level/select_level.xml";
    static constexpr const char* kCreditsFile = "data/credits/credits.xml";
    static constexpr const char* kFirstLevelFile = "data/levels/level_1.xml";
    static constexpr const char* kStartCutSceneFile = "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml";

    explicit CTownBoard(const std::string& file);
    ~CTownBoard() override;

    // --- Board.
    int GetBoardKind() override;
    void OnLoaded() override;
    void OnLeave() override;
    // The profile is about to change: the purchases waiting for workers are the old profile's.
    void OnProfileChanged() override;
    void AddToDigest(CDigestHasher& hasher) override;
    // A purchase reaches the town through the application while the town is the current board:
    // the sound of the workers setting out, then, when the building just pressed has that
    // name, the purchase is queued, written to the profile and paid (1; else 0).
    int OnBuildingBuilt(const std::string& name, bool upgrade) override;

    // --- Widget.
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics) override;
    // Keys do nothing on the town, not even the base's focus key.
    void OnKeyDown(int) override {}
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnMouseUp(int x, int y, int buttonCode) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseWheel(int delta) override;
    void OnButtonPress(int id) override;
    void OnButtonEnter(int id) override;
    // The wanted scene holds the town under it.
    bool IsModalPanelShown() override;

    // The active profile's next level, or the first level without a profile.
    void PlayNextLevel();

    // --- The components, each reached through one accessor.
    CTownHud& Hud() { return hud_; }
    CTownCamera& Camera() { return camera_; }
    const CTownSplashes& Splashes() const { return splashes_; }
    CTownBuildings& Buildings() { return buildings_; }
    CTownEconomy& Economy() { return economy_; }
    CTownWorkers& Workers() { return workers_; }
    CTownInhabitants& Inhabitants() { return inhabitants_; }
    CTownDialog& Dialog() { return dialog_; }
    // The town's scripted scenes: the wanted scene, the plane and the train.
    CTownVehicles& Vehicles() { return vehicles_; }

    // --- The scene's depth-sorted and covering objects.
    const std::vector<std::unique_ptr<CSortedObject>>& GetSortedObjects() const { return sortedObjects_; }
    const std::vector<CDrawableObject*>& GetOverObjects() const { return overObjects_; }

private:
    // --- CTownStage: the board's own services to its components. Adding and taking out an
    // object are the base's AddDrawable and RemoveDrawable under the stage's names: a base
    // class's function cannot implement a sibling base's interface, so each is one line.
    CSceneBoard& GetTownScene() override { return *this; }
    const std::vector<CDrawableObject*>& GetTownSceneObjects() const override { return objects_; }
    void AddTownSceneObject(CDrawableObject* object) override;
    void TakeOutTownSceneObject(CDrawableObject* object) override;
    int GetTownWidth() const override { return mWidth; }
    int GetTownHeight() const override { return mHeight; }

    // --- CGameDialogOwner: what the town dialog asks of its owner (the base's IsShownBySwitch,
    // under the role's name).
    bool IsCurrentBoard() override;
    void ReviveSceneObject(const std::string& name) override;

    // --- Set-up.
    void ReadTownBackground();
    void ReadTownWeather(const CXmlNode& weather);
    bool IsAcceptableScenePath(const std::string& path) const;
    void CollectSortedObjects();

    // --- The frame's steps, in the order Update runs them; the checks that open the profile
    // dialogs and the plane's flight stand between them in Update itself.
    // The pointer, or the cursor of the building under it when no dialog is open.
    void SetTownCursor();
    // The splashes, and while the town loads the loading screen behind them; true while it
    // loads (the frame ends there).
    bool UpdateLoading(bool active);
    // Once the town runs: the end-of-game check, the camera and the held pointer, the workers
    // sent to queued purchases, the purchases' floating texts and the train.
    void UpdateCameraAndPurchases();
    // The dialog dim, the HUD's fade, the people, the workers, the buildings, the people's
    // crowding and the town dialog (whose end may start the next level).
    void UpdateTownLife();
    // The plane's timer, the wanted scene and the profiles button's slide.
    void UpdateVehiclesAndHud();
    // A dialog of the application is open over the town.
    bool IsDialogOpen() const;
    // The ground band of this frame, in drawing order.
    std::vector<CDrawableDummy*> GatherDepthSorted();
    void DrawTownDepthSorted(Graphics& graphics);
    void DrawOverObjects(Graphics& graphics);
    // The developer's view (cheat mode, F1 held).
    void DrawDebug(Graphics& graphics);

    // --- Components, in the order they are made (and the reverse of the order they go). A
    // component handed to another as one of its interfaces is made before it; the purchases and
    // the people only keep the buildings they are handed, which are made last.
    CTownHud hud_{*this, *this};
    CTownCamera camera_{bounds_};
    CTownSplashes splashes_;
    CTownVehicles vehicles_{*this, Sounds()};
    CTownWorkers workers_;
    CTownDialog dialog_{*this, hud_};
    CTownEconomy economy_{*this, workers_, buildings_, dialog_, hud_};
    CTownInhabitants inhabitants_{*this, buildings_, vehicles_, dialog_, camera_};
    CTownBuildings buildings_{*this, CTownBuildingLinks{&economy_, &workers_, &inhabitants_, this}, hud_,
                              vehicles_, economy_};

    bool profileChanged_ = false;
    std::vector<std::unique_ptr<CSortedObject>> sortedObjects_;
    std::vector<CDrawableObject*> overObjects_; // owned by the board's objects
    std::vector<CDrawableDummy*> depthList_;    // rebuilt every frame; kept for its memory
};

} // namespace Ruba
