#pragma once
// One building of the town map: a building the player buys with stars and upgrades twice, or
// an obstacle paid to be cleared. It has no pictures of its own: it shows up to three small
// scenes read from data/town_buildings/<name>/<folder>/back.xml, placed at its position and
// cross-faded by alpha:
// - the place scene: the empty site (or the uncleared obstacle);
// - the state scene: the look of the current state (stay, upgraded, upgraded2);
// - the preview scene: the look after the next upgrade, shown while the upgrade button is
//   pointed at.
// Named marker objects of the scenes (panel anchor, queue marker, depth, work direction) leave
// only their points and are taken out. The building sorts at two depths: its own entry draws
// the site (or the state scenes once there is no site), and a second entry draws the state
// scenes at the depth of the state scene's own marker, so an unbuilt building's preview
// stands in front of what stands before its site.
//
// Every fade steps once per fixed update; nothing here reads the clock.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/town/buildings/CTownBuildingLinks.h"
#include "game/town/buildings/CTownBuildingStep.h"
#include "game/town/buildings/CTownPathPoint.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/drawables/CTownBuildingLayers.h"

class CDrawableDummyRealization;
struct CTownBuildingSettings;

namespace Ruba {
class CBaseBoard;
class CDrawableObject;
} // namespace Ruba

class CTownBuilding : public CDrawableDummy, public CTownBuildingLayers {
public:
    // Folders of a building's scenes.
    static constexpr const char* kPlaceFolder = "building_place";
    static constexpr const char* kStayFolder = "stay";
    static constexpr const char* kUpgradedFolder = "upgraded";
    static constexpr const char* kUpgraded2Folder = "upgraded2";
    // Fade of the scenes and panels, per update: 2 per second.
    static constexpr float kFadeStep = 2.0f * gUpdateStep;

    // scenePath: the image path of the town file's object (data/town_buildings/<name>/...);
    // x, y its top-left corner. The links are borrowed and outlive the building.
    CTownBuilding(const std::string& scenePath, float x, float y, const CTownBuildingLinks& links);
    ~CTownBuilding() override;
    CTownBuilding(const CTownBuilding&) = delete;
    CTownBuilding& operator=(const CTownBuilding&) = delete;

    // The name a scene path gives: the part after "data/town_buildings/" up to the next
    // separator; empty when that is not a plain folder name (no "..", separators or control
    // characters), so a town file cannot send the building's scenes out of their folder.
    static std::string NameFromScenePath(const std::string& scenePath);

    // One fixed update; hovered is the building under the mouse, pressed the one whose
    // purchase was just accepted (each may be null).
    void Update(CTownBuilding* hovered, CTownBuilding* pressed);
    // First draw pass and its depth.
    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return sortPosition_.y; }
    // The second draw-list entry, or null.
    const std::unique_ptr<CDrawableDummyRealization>& GetRealization() const { return realization_; }

    bool IsMouseOver() const;
    bool IsUpgradeButtonHovered() const;
    void ForwardMouseMove(int x, int y);
    bool ScenesOverlap(const CTownBuilding& other) const;
    bool IsObstacle() const;
    bool IsClearableObstacle() const { return available_ && IsObstacle(); }
    void WaitForObstacle(CTownBuilding* obstacle);
    const std::vector<CTownPathPoint>& GetStandingPoints() const { return standingPoints_; }
    const std::vector<Ruba::CDrawableObject*>& GetSortObjects() const { return sortObjects_; }
    // 4 (the pointer) when built, else the settings' cursor for an unbuilt building.
    int GetCursorType() const;
    // The price and not-enough-stars panels belong to the purchases; the board calls them in
    // its panel pass.
    void DrawWarningPanel(Ruba::Graphics& graphics);
    void DrawInfoPanel(Ruba::Graphics& graphics);

    // --- Economy and progress.
    // The step a click would buy now, with its profile flag and price.
    CTownBuildingStep GetNextStep() const;
    // The crew has arrived: construction, clearing or upgrade starts and runs build_time.
    void StartProcess();
    // Shows the not-enough-stars panel for the price (with the shortage sound when asked).
    void ShowNotEnoughStars(int price, bool playSound);
    bool IsWarningShown() const { return warningShown_; }
    const std::u16string& GetMissingStarsText() const { return missingStarsText_; }
    float GetProcessTime() const { return processTime_; }
    // Screen position of a panel of that content width and row count.
    CVector2 GetInfoPanelPos(int width, int rows) const;
    void DrawQueueMarker(Ruba::Graphics& graphics);
    int GetWorkPointCount() const { return static_cast<int>(workPoints_.size()); }
    // The work point at the index; the building's position when there is none such.
    CVector2 GetWorkPoint(int index) const;
    // The workers' work animation at this building.
    const std::string& GetBuildInteractionName() const;
    // Spawns on the town the deferred action emitter of the state scene nearest (x, y).
    void SpawnNearestActionEmitter(float x, float y);

    const std::string& GetName() const { return name_; }
    bool IsAvailable() const { return available_; }
    bool IsBuilt() const { return built_; }
    bool IsUpgraded() const { return upgraded_; }
    bool IsUpgradedToLevel2() const { return upgradedToLevel2_; }
    bool IsUpgradeAllowed() const { return upgradeAllowed_; }
    bool IsInProcess() const { return inProcess_; }
    CTownBuilding* GetBlockingObstacle() const { return blockingObstacle_; }
    CVector2 GetPosition() const { return position_; }
    CVector2 GetAnchor() const { return anchor_; }
    CVector2 GetInteractionPoint() const { return interactionPoint_; }
    CVector2 GetInfoPanelAnchor() const { return infoPanelAnchor_; }
    CVector2 GetSortPosition() const { return sortPosition_; }
    CVector2 GetSecondSortPosition() const { return secondSortPosition_; }
    float GetStateAlpha() const { return stateAlpha_; }
    float GetPlaceAlpha() const { return placeAlpha_; }
    float GetPreviewAlpha() const { return previewAlpha_; }
    float GetInfoAlpha() const { return infoAlpha_; }
    float GetUpgradeButtonAlpha() const { return upgradeButtonAlpha_; }
    Ruba::CDrawableObject* GetUpgradeButton() const { return upgradeButton_; }
    const std::unique_ptr<Ruba::CBaseBoard>& GetPlaceScene() const { return placeScene_; }
    const std::unique_ptr<Ruba::CBaseBoard>& GetStateScene() const { return stateScene_; }
    const std::unique_ptr<Ruba::CBaseBoard>& GetPreviewScene() const { return previewScene_; }

private:
    enum class SceneRole { kPlace, kState, kPreview };

    // Second draw pass and its depth: what the second draw-list entry asks.
    void DrawStateLayers(Ruba::Graphics& graphics) override;
    float GetSecondSortY() override { return secondSortPosition_.y; }
    Ruba::CBaseBoard* GetCurrentScene() const;
    // Loads the scene of the current state; keepConfetti lets its confetti play once.
    void LoadStateXml(bool keepConfetti);
    // Lets go of the state scene before another replaces it: its sort objects, its upgrade
    // button, its standing points and (once built) the work points it gave.
    void DropStateScene();
    // Loads the look after the next upgrade when one is allowed, else drops the preview.
    void LoadPreviewScene();
    void SelectPointDialogs();
    float GetBuildTime() const;
    // Stars of each step: building (or clearing), the first upgrade, the second upgrade.
    int GetBuildCost() const;
    int GetUpgradeCost() const;
    int GetUpgradeCost2() const;

    std::unique_ptr<Ruba::CBaseBoard> LoadScene(const std::string& folder) const;
    // Takes the path objects, emitters and markers out of a freshly loaded scene.
    void SortOutScene(Ruba::CBaseBoard& scene, SceneRole role, bool makeStandingPoints, bool keepConfetti);
    void SetUpUpgradeButton(Ruba::CBaseBoard& scene);
    void CollectSortObjects();
    void ReleaseStandingPoints();
    void UpdateFades(CTownBuilding* hovered, CTownBuilding* pressed);
    void UpdateScene(Ruba::CBaseBoard* scene, float alpha, bool boardMouse);
    static void DrawScene(Ruba::Graphics& graphics, Ruba::CBaseBoard* scene, float alpha);
    void DrawUpgradeButton(Ruba::Graphics& graphics);
    // The developer's view: the current scene's rectangle filled in translucent red.
    void DrawSceneRect(Ruba::Graphics& graphics);
    // The running process has lasted build_time: the next step is done.
    void FinishProcess();

    bool built_ = false;
    bool upgraded_ = false;
    bool upgradedToLevel2_ = false;
    bool upgradeAllowed_ = false;
    std::vector<Ruba::CDrawableObject*> sortObjects_; // owned by the state scene
    const CTownBuildingSettings* settings_ = nullptr;
    std::string name_;
    CTownBuilding* blockingObstacle_ = nullptr;
    std::vector<CTownPathPoint> standingPoints_;
    CVector2 anchor_;
    CVector2 interactionPoint_;
    bool inProcess_ = false;
    std::unique_ptr<CDrawableDummyRealization> realization_;
    std::unique_ptr<Ruba::CBaseBoard> placeScene_;
    std::unique_ptr<Ruba::CBaseBoard> stateScene_;
    std::unique_ptr<Ruba::CBaseBoard> previewScene_;
    CImageEntry queueMarkerImage_;
    CVector2 queueMarkerPosition_;
    std::vector<CVector2> workPoints_;
    float stateAlpha_ = 0.0f;
    float placeAlpha_ = 0.0f;
    float previewAlpha_ = 0.0f;
    float processTime_ = 0.0f;
    CVector2 position_;
    CVector2 infoPanelAnchor_;
    float infoAlpha_ = -1.0f;
    float warningAlpha_ = 0.0f;
    bool warningShown_ = false;
    CImageEntry starImage_;
    std::u16string missingStarsText_;
    float warningTime_ = 0.0f;
    bool available_ = false;
    float upgradeButtonAlpha_ = 0.0f;
    Ruba::CDrawableObject* upgradeButton_ = nullptr; // owned by the state scene
    CVector2 sortPosition_;
    CVector2 secondSortPosition_;
    CTownBuildingLinks links_;
};
