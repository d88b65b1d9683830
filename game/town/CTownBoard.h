#pragma once
// The town map, shown between levels: the board of kind 3, made for data/town/town.xml and for
// every board file without a "level_type". Its scene is the file named by the board file's
// "background"; every scene object whose image names a building scene (an ".xml" under
// data/town_buildings/) becomes a town building. The HUD leads to the level map, the options,
// the profiles, the credits and out; the camera pans with a drag and zooms with the wheel and
// is kept in the profile between visits.
//
// The scene is drawn in three bands: the scene objects in their layers; then one list of what
// stands on the ground (the town's people, its buildings with their parts, and the scene
// objects whose name holds "_sort") sorted by depth with ties kept in the order gathered;
// then the objects that cover everything ("_over_object" and the fountain).
//
// Determinism: buildings are kept in the order of the town file (never in pointer order), the
// depth sort is stable, and every timer steps once per fixed update.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/screens/gamedialog/CGameDialogOwner.h"
#include "game/screens/gamedialog/CGameDialogSlot.h"
#include "game/town/CTownBuildingHost.h"
#include "game/town/CTownPersonHost.h"
#include "game/town/CTownPurchase.h"
#include "game/town/CTownVehicles.h"
#include "game/town/CTownVehiclesWorld.h"
#include "game/town/CTownWayPointRoutes.h"
#include "game/town/CTownWorkerHost.h"
#include "game/town/CTownWorkerRoutes.h"
#include "game/world/board/CBaseBoard.h"

class CFloatingText;
class CPathFinder;
class CSortedObject;
class CTownBuilding;
class CTownMeetingSpot;
class CTownPerson;
class CTownWorker;
class CWayPoint;

namespace Ruba {

class CMyButton;

class CTownBoard : public CBaseBoard,
                   public CTownBuildingHost,
                   public CTownPersonHost,
                   public CTownWorkerHost,
                   public CTownVehiclesWorld,
                   public CGameDialogOwner {
public:
    enum ButtonId {
        kProfilesButton = 1,
        kPlayButton = 2,
        kOptionsButton = 5,
        kExitButton = 6,
        kSkipButton = 9,
        kMapPanelButton = 10,
        kMoreGamesButton = 11
    };
    static constexpr const char* kTownFile = "data/town/town.xml";
    static constexpr const char* kSelectLevelFile = "data/select_level/select_level.xml";
    static constexpr const char* kCreditsFile = "data/credits/credits.xml";
    static constexpr const char* kFirstLevelFile = "data/levels/level_1.xml";
    static constexpr const char* kStartCutSceneFile = "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml";
    // The profiles button hangs this far above the screen until pointed at.
    static constexpr float kProfilesButtonTop = -29.0f;
    // The camera zooms in no further than this.
    static constexpr float kMaxZoom = 1.4f;

    explicit CTownBoard(const std::string& file);
    ~CTownBoard() override;

    // --- Board.
    int GetBoardKind() override;
    void OnLoaded() override;
    void OnLeave() override;
    // The profile is about to change: the purchases waiting for workers are the old profile's.
    void OnProfileChanged() override;
    void AddToDigest(CDigestHasher& hasher) override;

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

    // --- HUD.
    void PlayNextLevel();
    CMyButton* GetButton(int id) const;
    float GetHudAlpha() const { return hudAlpha_; }
    float GetProfilesButtonY() const { return profilesButtonY_; }

    // --- Camera.
    float GetZoomTarget() const { return zoomTarget_; }
    float GetSceneWidth() const;
    float GetSceneHeight() const;

    // --- Buildings and drawing.
    CTownBuilding* FindBuildingUnderMouse() const;
    const std::vector<std::unique_ptr<CTownBuilding>>& GetTownBuildings() const { return buildings_; }
    CTownBuilding* FindTownBuilding(const std::string& name) const;
    CTownBuilding* GetHoveredBuilding() const { return hoveredBuilding_; }
    const std::vector<std::unique_ptr<CSortedObject>>& GetSortedObjects() const { return sortedObjects_; }
    const std::vector<CDrawableObject*>& GetOverObjects() const { return overObjects_; }
    size_t GetSplashCount() const { return splashImages_.size(); }

    // --- Economy, workers and purchases
    // A purchase accepted: queued for the workers, written to the profile and paid.
    void OnBuildingBuilt(const std::string& name, bool upgrade);
    bool IsBuildingQueued(const CTownBuilding* building) const;
    bool IsBuildingAssigned(const CTownBuilding* building) const;
    // Where the workers' walks are routed (borrowed; null: straight walks).
    void SetWorkerRoutes(CTownWorkerRoutes* routes);
    const std::vector<std::unique_ptr<CTownWorker>>& GetTownWorkers() const { return workers_; }
    const std::vector<CTownPurchase>& GetBuildQueue() const { return buildQueue_; }
    const std::vector<std::unique_ptr<CFloatingText>>& GetFloatingTexts() const { return floatingTexts_; }
    bool IsFirstBuildingBuilt() const { return firstBuildingBuilt_; }
    bool WasEndDialogTested() const { return endDialogTested_; }

    // The town's scripted scenes: the wanted scene, the plane and the train.
    CTownVehicles& Vehicles() { return vehicles_; }

private:
    // --- What the town's buildings ask.
    int CountWorkersAtBuilding(const CTownBuilding* building) override;
    void ReleaseStandingPointTargets(const std::vector<CTownPathPoint>& points) override;
    void DrawQueueMarkerIfPending(Graphics& graphics, CTownBuilding* building) override;
    void OnTownBuildingFinished(const std::string& name) override;
    void SpawnBuildingEmitter(const std::string& name, float x, float y) override;

    // --- The town dialog (one at a time, owned by the board): what the inhabitants ask.
    // Opens the dialog of the file in place of the open one; false when none could be opened.
    bool OpenTownDialog(const std::string& file, bool townFlag) override;
    void CloseTownDialog() override;
    bool HasTownDialog() const override;
    CGameDialog* GetTownDialog() const override { return dialogs_.Get(); }

    // --- What the town dialog asks of its owner: the town has no goals, orders or selection.
    bool IsTownBoard() override { return true; }
    bool IsCurrentBoard() override;
    CInteractionObj* FindOrderableObject(const std::string&, int) override { return nullptr; }
    CInteractionObj* FindBuildingOfType(const std::string&) override { return nullptr; }
    bool GetActionButtonCenter(int, float&, float&) override { return false; }
    void ClearSelection() override {}
    void ActivateTask(int, bool) override {}
    void WakeActiveRobber() override {}
    void ReviveSceneObject(const std::string& name) override;
    // The bottom panel of the HUD.
    IntRect GetTownPanelRect() override;

    // --- What the town's workers ask.
    int CountWorkersOnTask(const CTownBuilding* building) override;
    bool FindWorkerRoute(const CVector2& from, const CVector2& to, std::vector<CVector2>& between) override;

    // --- What the town's scripted scenes ask.
    const std::vector<CDrawableObject*>& GetTownSceneObjects() const override { return objects_; }
    CDrawableObject* FindTownSceneObject(const std::string& name) override {
        return FindDrawableByName(name);
    }
    void ScheduleTownSound(const std::string& name, float delay, int maxInstances) override;
    CBoardSound* StartLoopedTownSound(const std::string& file) override;
    void StopLoopedTownSound(const std::string& file) override;

    // --- HUD.
    bool IsMouseOverHud() const;
    void UpdateHudAlpha();
    void DrawHud(Graphics& graphics);
    void UpdateZoom();

    // --- Buildings and drawing.
    CTownBuilding* FindObstacleHost(const CTownBuilding& obstacle) const;
    // The ground band of this frame, in drawing order.
    std::vector<CDrawableDummy*> GatherDepthSorted();
    void DrawTownDepthSorted(Graphics& graphics);
    void DrawOverObjects(Graphics& graphics);
    void DrawBuildingPanels(Graphics& graphics);

    // --- Economy, workers and purchases
    // The building under the mouse takes a short click: it is bought, or its next upgrade is,
    // or it shows that stars are missing. False when no building took the click.
    bool ClickBuilding();
    bool IsBuildingWorked(const CTownBuilding* building) const;
    int CountIdleWorkers() const;
    CTownWorker* FindIdleWorker() const;
    void CreateTownWorkers();
    void UpdateTownWorkers();
    // Sends a crew to the bought building; false when not enough workers are idle yet.
    bool SendCrew(const CTownPurchase& purchase);
    // Gives the stars back and marks the step as not done: nobody could go and build it.
    void RefundPurchase(const CTownPurchase& purchase);
    // The profile that paid for the purchase is the active one.
    bool IsPayerActive(const CTownPurchase& purchase) const;
    void DrawFloatingTexts(Graphics& graphics);
    void AddEconomyToDigest(CDigestHasher& hasher);
    bool IsTutorialWaiting() const;
    std::vector<std::unique_ptr<CTownWorker>> workers_;
    std::vector<CTownPurchase> buildQueue_;
    std::vector<std::unique_ptr<CFloatingText>> floatingTexts_;
    std::map<std::string, std::vector<CDrawableObject*>> enablingObjects_; // owned by the objects
    CTownWorkerRoutes straightRoutes_;
    // Over the worker way points, once the town file has some.
    CTownWayPointRoutes wayPointRoutes_;
    CTownWorkerRoutes* workerRoutes_ = &straightRoutes_;
    bool firstBuildingBuilt_ = false;
    bool endDialogTested_ = false;

    // Set-up.
    void ReadTownBackground();
    void ReadTownWeather(const CXmlNode& weather);
    bool IsAcceptableScenePath(const std::string& path) const;
    void CreateTownBuildings();
    void BuildWayPoints(int kind);
    void CollectEnablingObjects();
    void CollectSortedObjects();
    void CreateTownPeople();
    void PlaceCamera();
    void CreateStarIcon();
    void MakeButtons();
    CMyButton* MakeButton(int id, const std::string& image);

    // The frame's steps.
    void UpdateSplashes();
    void DrawSplash(Graphics& graphics);
    bool IsSplashFading() const;
    bool AreSplashesOver() const;
    bool IsDialogOpen() const;
    void CheckEndDialog();
    void DispatchWorkers();
    void UpdateFloatingTexts();
    void UpdateTownPeople();
    void AvoidPersons();
    void UpdateBuildings();
    // Runs the open town dialog; when it ends it is deleted, and one that asked for it starts
    // the next level.
    void UpdateTownDialog();
    void HandDialogClick();
    void SkipTownDialog();
    void DrawTownDialog(Graphics& graphics);
    void SlideProfilesButton();
    void DrawProfileLine(Graphics& graphics);
    void CountCameraMove();
    // The widget's button codes: 3 is the middle button, a negative code the right one, any
    // other the left one with its click count.
    static bool IsLeftButtonCode(int buttonCode) { return buttonCode > 0 && buttonCode != 3; }
    void ClampShiftToScene(float scale);

    std::unique_ptr<CMyButton> profilesButton_;
    std::unique_ptr<CMyButton> playButton_;
    std::unique_ptr<CMyButton> mapPanelButton_;
    std::unique_ptr<CMyButton> optionsButton_;
    std::unique_ptr<CMyButton> exitButton_;
    std::unique_ptr<CMyButton> skipButton_;
    std::unique_ptr<CMyButton> moreGamesButton_;
    float profilesButtonY_ = kProfilesButtonTop;
    float mouseHeldTime_ = 0.0f;
    bool mouseHeld_ = false;
    float hudAlpha_ = 0.0f;
    float zoomTarget_ = 1.0f;
    // In the order of the town file.
    std::vector<std::unique_ptr<CTownBuilding>> buildings_;
    CImageEntry storePanelImage_;
    CImageEntry townBackImage_;
    CDrawableObject* starIcon_ = nullptr; // owned by the board's objects
    bool profileChanged_ = false;
    std::vector<std::unique_ptr<CSortedObject>> sortedObjects_;
    std::vector<CDrawableObject*> overObjects_; // owned by the board's objects
    std::vector<CImageEntry> splashImages_;
    size_t splashIndex_ = 0;
    float splashCover_ = 1.0f;
    float splashTime_ = 0.0f;
    CTownBuilding* hoveredBuilding_ = nullptr;
    CTownBuilding* pressedBuilding_ = nullptr;
    CVector2 dragOrigin_;
    std::vector<CDrawableDummy*> depthList_; // rebuilt every frame; kept for its memory
    // The open town dialog. Declared last so that it goes before the skip button it borrows.
    CGameDialogSlot dialogs_{*this, true};

    // --- Way points and people
public:
    // A person way point's position, or a random point of the screen when there are none.
    CVector2 GetRandomWalkPosition();
    // The person way point nearest (x, y) within 1000, then steps moves along the first
    // neighbour not yet visited.
    CWayPoint* WalkWayPointSteps(float x, float y, int steps);
    CTownMeetingSpot* FindMeetingSpotOfWayPoint(const CWayPoint* wayPoint);
    // The kind of the next inhabitant.
    std::string PickPersonName();

    const std::vector<std::unique_ptr<CWayPoint>>& GetPersonWayPoints() const { return personWayPoints_; }
    const std::vector<std::unique_ptr<CWayPoint>>& GetWorkerWayPoints() const { return workerWayPoints_; }
    const std::vector<std::unique_ptr<CTownMeetingSpot>>& GetMeetingSpots() const { return meetingSpots_; }
    const std::vector<std::unique_ptr<CTownPerson>>& GetTownPersons() const { return persons_; }
    bool IsModalPanelShown() override;

private:
    // --- What the inhabitants ask: way points, standing points and meeting spots.
    // A random person way point farther than distance from (x, y), the demand shrinking by 0.9
    // per miss; null when there are fewer than two. The search gives up after a bounded number
    // of draws and keeps the last one drawn.
    CWayPoint* FindDistantWayPoint(float x, float y, float distance) override;
    // The nearest way point within radius (inclusive); a point closer than 10 ends the search.
    // distanceSquared gets the best squared distance, 10,000,000 when none lies within radius.
    CWayPoint* FindNearestPersonWayPoint(float x, float y, float radius,
                                         float* distanceSquared = nullptr) override;
    // A building standing point with a dialog for the mayor, farther than distance, or null.
    const CTownPathPoint* FindStandingPoint(float x, float y, float distance) override;
    CTownMeetingSpot* FindFreeMeetingSpot() override;
    bool HasWaitingMeetingSpot() const override;
    CTownPerson* FindPersonLinkedTo(const CTownMeetingSpot* spot) const override;
    // A route over the way points of either kind, start and goal included; blocked points are
    // never entered.
    bool FindWayPointPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route) override;
    // The developer's view of the walking network.
    void DrawWayPointDebug(Graphics& graphics);

    void FillPersonNames();
    void AddPeopleToDigest(CDigestHasher& hasher);
    void DrawPeopleDebug(Graphics& graphics);

    std::unique_ptr<CPathFinder> pathFinder_;
    std::vector<std::unique_ptr<CWayPoint>> personWayPoints_;
    std::vector<std::unique_ptr<CWayPoint>> workerWayPoints_;
    std::vector<std::unique_ptr<CTownMeetingSpot>> meetingSpots_;
    std::vector<std::string> commonNames_;
    int nextCommonName_ = -1;
    std::vector<std::string> specialNames_;
    // After the way points and meeting spots they walk between: the people go first.
    std::vector<std::unique_ptr<CTownPerson>> persons_;
    // The crowding pass's grid cells and pairs, kept for their memory.
    std::vector<std::pair<uint64_t, size_t>> crowdCells_;
    std::vector<std::pair<size_t, size_t>> crowdPairs_;
    CTownVehicles vehicles_{*this};
};

} // namespace Ruba
