// The town building's economy and progress: its prices, the shortage warning, the process that
// the workers start and its end, and the price and warning panels.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/math/Transform.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/CTownBuildingSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/buildings/CTownBuildingHost.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/drawables/CDrawableDummyRealization.h"
#include "game/world/drawables/LinesPanel.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace {

constexpr const char* kProcessFolder = "building_process";
constexpr const char* kUpgradeFolder = "building_upgrade";
constexpr const char* kUpgrade2Folder = "building_upgrade_2";
constexpr const char* kSortMarker = "y_sort_pos";
// A process scene without a finite animation is taken to last this long.
constexpr float kDefaultProcessSeconds = 10.0f;
constexpr const char* kDefaultInteraction = "build_building_down";
// Game texts of the panels.
constexpr int kBuildPriceText = 159;
constexpr int kClearPriceText = 160;
constexpr int kUpgradePriceText = 163;
constexpr int kMissingStarsText = 105;
constexpr int kPanelFontSlot = CFontSource::kHintFont;

} // namespace

int CTownBuilding::GetBuildCost() const {
    // A negative price from the tuning would pay the player for buying.
    return settings_ != nullptr ? std::max(settings_->cost, 0) : 1;
}

int CTownBuilding::GetUpgradeCost() const {
    // A negative price from the tuning would pay the player for buying.
    return settings_ != nullptr ? std::max(settings_->upgradeCost, 0) : 1;
}

int CTownBuilding::GetUpgradeCost2() const {
    // A negative price from the tuning would pay the player for buying.
    return settings_ != nullptr ? std::max(settings_->upgradeCost2, 0) : 1;
}

CTownBuildingStep CTownBuilding::GetNextStep() const {
    CTownBuildingStep step;
    step.upgrade = built_;
    if (!built_) {
        step.flag = "building_builded_" + name_;
        step.cost = GetBuildCost();
    } else if (!upgraded_) {
        step.flag = "building_upgraded_" + name_;
        step.cost = GetUpgradeCost();
    } else {
        step.flag = "building_upgraded_to_level_2_" + name_;
        step.cost = GetUpgradeCost2();
    }
    return step;
}

float CTownBuilding::GetBuildTime() const {
    const float seconds = settings_ != nullptr ? settings_->buildTime : 5.0f;
    // A tuning value that is not a number ends the process at once rather than never.
    return std::isfinite(seconds) ? seconds : 0.0f;
}

const std::string& CTownBuilding::GetBuildInteractionName() const {
    static const std::string fallback = kDefaultInteraction;
    return settings_ != nullptr ? settings_->buildInteractionName : fallback;
}

CVector2 CTownBuilding::GetWorkPoint(int index) const {
    if (index < 0 || index >= GetWorkPointCount())
        return position_;
    return workPoints_[static_cast<size_t>(index)];
}

void CTownBuilding::StartProcess() {
    processTime_ = 0.0f;
    inProcess_ = true;
    const char* folder = !built_ ? kProcessFolder : upgraded_ ? kUpgrade2Folder : kUpgradeFolder;
    DropStateScene();
    stateScene_ = LoadScene(folder);
    if (Ruba::CDrawableObject* marker = stateScene_->FindDrawableByName(kSortMarker)) {
        sortPosition_ = stateScene_->GetBoardOffset() + marker->GetCentre();
        stateScene_->RemoveDrawable(marker, false);
    }
    // The process animation is stretched (or squeezed) to last exactly build_time.
    // A running time that never ends (a rate of 0, or none at all) is left out: its speed factor
    // would be endless. A backward animation's negative time counts; its negative factor plays it
    // forward over build_time.
    bool anyTime = false;
    float longest = 0.0f;
    for (const Ruba::CDrawableObject* object : stateScene_->GetObjects()) {
        const CAnimation* animation = object->GetAnimation();
        if (animation == nullptr || animation->IsLooped())
            continue;
        const float seconds =
            static_cast<float>(animation->GetFrameCount()) / animation->GetFramesPerSecond();
        if (std::isnan(seconds) || seconds == std::numeric_limits<float>::infinity())
            continue;
        longest = anyTime ? std::max(longest, seconds) : seconds;
        anyTime = true;
    }
    if (!anyTime || longest == 0.0f)
        longest = kDefaultProcessSeconds;
    const float buildTime = GetBuildTime();
    stateScene_->SetAnimationsSpeedFactor(buildTime > 0.0f ? longest / buildTime : 1.0f);
    CollectSortObjects();
    if (IsObstacle()) {
        sortPosition_.y = 0.0f;
        placeAlpha_ = 0.0f;
        stateAlpha_ = 1.0f;
    }
    if (!realization_)
        realization_ = std::make_unique<CDrawableDummyRealization>(this);
}

void CTownBuilding::FinishProcess() {
    inProcess_ = false;
    if (!built_) {
        built_ = true;
        upgradeAllowed_ = CanTownBuildingUpgrade(name_);
    } else if (!upgraded_) {
        upgraded_ = true;
        upgradeAllowed_ = CanTownBuildingUpgradeToLevel2(name_);
    } else if (!upgradedToLevel2_) {
        upgradedToLevel2_ = true;
        upgradeAllowed_ = false;
    }
    LoadStateXml(true);
    LoadPreviewScene();
    CSoundPlayer::Get().PlayOnce("sounds/new_building");
    if (links_.purchases != nullptr)
        links_.purchases->OnTownBuildingFinished(name_);
    SelectPointDialogs();
}

void CTownBuilding::ShowNotEnoughStars(int price, bool playSound) {
    if (playSound)
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
    warningShown_ = true;
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    const long long missing = static_cast<long long>(price) - (profile != nullptr ? profile->GetStars() : 0);
    const long long shown =
        std::clamp<long long>(missing, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    missingStarsText_ = ToWide(FormatString("%i", static_cast<int>(shown)));
}

void CTownBuilding::SpawnNearestActionEmitter(float x, float y) {
    if (!stateScene_ || links_.scene == nullptr)
        return;
    const Ruba::CDrawableObject* nearest = nullptr;
    float best = 0.0f;
    const CVector2 offset = stateScene_->GetBoardOffset();
    for (const Ruba::CDrawableObject* object : stateScene_->GetObjects()) {
        if (!object->deferredActionEmitter)
            continue;
        const CVector2 at = offset + object->GetCentre();
        const float d = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
        if (nearest == nullptr || d < best) {
            nearest = object;
            best = d;
        }
    }
    if (nearest != nullptr) {
        // The town's spawned emitters are placed and drawn in screen coordinates: the effect
        // starts where the building is seen now, whatever the camera's shift and zoom.
        const CVector2 at = offset + nearest->GetCentre();
        links_.scene->SpawnEmitter(at.x * gSceneScaleX + gSceneShiftX, at.y * gSceneScaleY + gSceneShiftY,
                                   nearest->GetName(), false, nullptr, false);
    }
}

// --- Panels.

CVector2 CTownBuilding::GetInfoPanelPos(int width, int rows) const {
    const float height = static_cast<float>(GetInfoPanelHeight(rows));
    const float w = static_cast<float>(width);
    float x = infoPanelAnchor_.x * gSceneScaleX + gSceneShiftX - w / 2.0f - 15.0f;
    float y = infoPanelAnchor_.y * gSceneScaleY + gSceneShiftY - height / 2.0f;
    x = std::max(x, 5.0f);
    const float right = static_cast<float>(CScreenInfo::Get().GetWidth()) - 30.0f;
    if (x + w > right)
        x = right - w;
    if (y - height / 2.0f < 10.0f)
        y = 10.0f + height / 2.0f;
    return CVector2(x, y);
}

void CTownBuilding::DrawQueueMarker(Ruba::Graphics& graphics) {
    if (queueMarkerImage_.image == nullptr)
        return;
    graphics.SetColorizeImages(false);
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(gSceneScaleX != 1.0f);
    Ruba::Transform transform;
    transform.Scale(gSceneScaleX, gSceneScaleY);
    graphics.DrawImageTransformed(queueMarkerImage_.image, transform,
                                  queueMarkerPosition_.x * gSceneScaleX + gSceneShiftX,
                                  queueMarkerPosition_.y * gSceneScaleY + gSceneShiftY);
    graphics.SetLinearFilter(false);
}

void CTownBuilding::DrawInfoPanel(Ruba::Graphics& graphics) {
    if (!(infoAlpha_ > 0.0f) || !available_)
        return;
    CTextSource& texts = CTextSource::Get();
    // The label and price follow the building's flags: the upgrade's while an upgrade is
    // allowed, else the build's. A click buys the next step whatever the panel shows.
    int label = kBuildPriceText;
    int price = GetBuildCost();
    if (IsObstacle()) {
        label = kClearPriceText;
    } else if (built_ && upgradeAllowed_) {
        label = kUpgradePriceText;
        price = upgraded_ ? GetUpgradeCost2() : GetUpgradeCost();
    }
    Ruba::ImageFont* font = CFontSource::Get().GetGameFont(kPanelFontSlot);
    const std::u16string title = settings_ != nullptr ? settings_->drawName : u"";
    const std::vector<paneltext::PanelLine> lines = {
        {texts.GetGameText(label), {{starImage_, paneltext::Number(price)}}}};
    const int width = paneltext::WidestLine(font, title, lines);
    paneltext::DrawLinesPanel(graphics, font, infoAlpha_, GetInfoPanelPos(width, 2), width, title, lines);
}

void CTownBuilding::DrawWarningPanel(Ruba::Graphics& graphics) {
    if (!(warningAlpha_ > 0.0f) || !available_)
        return;
    Ruba::ImageFont* font = CFontSource::Get().GetGameFont(kPanelFontSlot);
    const std::u16string title = settings_ != nullptr ? settings_->drawName : u"";
    const std::vector<paneltext::PanelLine> lines = {
        {CTextSource::Get().GetGameText(kMissingStarsText), {{starImage_, missingStarsText_}}}};
    const int width = paneltext::WidestLine(font, title, lines);
    paneltext::DrawLinesPanel(graphics, font, warningAlpha_, GetInfoPanelPos(width, 2), width, title, lines);
}
