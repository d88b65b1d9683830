// The town building: construction, update and the alpha cross-fades, drawing and hover.
#include "game/town/buildings/CTownBuilding.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ZInput.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/buildings/CTownBuildingHost.h"
#include "game/town/buildings/CTownWorkerCount.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/drawables/CDrawableDummyRealization.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// Shows one town building by cross-fading up to three small scenes: the place before it is built,
// its current state and a preview of its upgrade. The constructor reads the building's saved flags
// and loads the scenes that suit them; Update then steps the scenes and moves their alphas, and
// drawing skips a scene whose alpha is zero or less. An alpha below zero acts as a delay, as it
// must climb back to zero before anything shows. While a building is unavailable or behind an
// obstacle, its scenes are neither updated nor drawn and it cannot be hovered.
constexpr int kVirtualKeyF1 = 0x70;

// The developer's view: cheat mode, the application active and F1 held.
bool IsDeveloperViewHeld() {
    return gCheatMode && CScreenInfo::Get().IsActive() &&
           ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(kVirtualKeyF1));
}

// The part of a scene path before the building's folder name.
constexpr size_t kScenePrefixLength = 20; // "data/town_buildings/"
// An upgrade button counts as pointed at once its hover highlight is full.
constexpr float kFullHover = 255.0f;
// Lowest alpha of a scene or panel that faded out: the fade back in waits up to 0.6 s.
constexpr float kFadedOut = -1.2f;
// Place, state and preview alpha while an obstacle hides the building: 2 s after it is
// cleared the scenes start to show.
constexpr float kBehindObstacle = -4.0f;
// A new unbuilt building's state scene starts below zero, so hovering it at once previews the
// result only after 0.35 s.
constexpr float kNewStateAlpha = -0.7f;
// Within this alpha the state scene hides the site it previews.
constexpr float kCoverAlpha = 0.8f;
constexpr int kPointerCursor = 4;

// Turns one screen coordinate into a board coordinate through the camera. The fraction is cut
// towards zero, so 100.7 gives 100 and -0.5 gives 0.
int MouseOnBoard(int screen, bool horizontal) {
    return TruncateToInt(horizontal ? ScreenToWorldX(static_cast<float>(screen))
                                    : ScreenToWorldY(static_cast<float>(screen)));
}

// A scene's rectangle on the board: its bounds moved to the building's position. Worked out
// in double, as the position may be any float and the bounds any int from the town's files;
// a position that is not a number gives a rectangle that holds and overlaps nothing.
struct SceneBox {
    double left;
    double top;
    double right;
    double bottom;
};

SceneBox BoxOf(const Ruba::CBaseBoard& scene, const CVector2& position) {
    // The scene stands at its position cut to whole pixels, as a board's rectangle does.
    const IntRect& bounds = scene.GetLayoutBounds();
    // With bounds starting at x -10 and a position of 100.7, the left edge is -10 + 100 = 90. The
    // cut is towards zero, so a position of -3.6 counts as -3.
    const double left = static_cast<double>(bounds.x) + std::trunc(static_cast<double>(position.x));
    const double top = static_cast<double>(bounds.y) + std::trunc(static_cast<double>(position.y));
    return SceneBox{left, top, left + bounds.width, top + bounds.height};
}

// The right and bottom edges are outside: a box from 90 to 140 holds 90 to 139, so of two boxes
// side by side only one holds the pixel on their common edge.
bool BoxContains(const SceneBox& box, int x, int y) {
    return box.left <= x && x < box.right && box.top <= y && y < box.bottom;
}

} // namespace

// Drops the first 20 characters by count and keeps what comes before the next slash of either
// kind: "data/town_buildings/mill/state.xml" gives "mill". A path of 20 characters or fewer is not
// shortened at the front. A result that is not a plain file name becomes empty, and the
// constructor then loads no scenes.
std::string CTownBuilding::NameFromScenePath(const std::string& scenePath) {
    std::string rest =
        scenePath.size() > kScenePrefixLength ? scenePath.substr(kScenePrefixLength) : scenePath;
    const size_t cut = rest.find_first_of("/\\");
    if (cut != std::string::npos)
        rest.resize(cut);
    return IsPlainFileName(rest) ? rest : std::string();
}

CTownBuilding::CTownBuilding(const std::string& scenePath, float x, float y, const CTownBuildingLinks& links)
    : anchor_(x, y), interactionPoint_(x, y), queueMarkerPosition_(x, y), position_(x, y),
      infoPanelAnchor_(x, y), sortPosition_(x, y), secondSortPosition_(x, y), links_(links) {
    queueMarkerImage_ = CImageSource::Get().GetShownImage("images/hud/queue_marker");
    starImage_ = CImageSource::Get().GetShownImage("images/buildings/star_cost");
    name_ = NameFromScenePath(scenePath);

    // A name without a record is never available; it gets a record with the defaults.
    const bool hasRecord = !name_.empty() && gTownBuildingsSettings.count(name_) != 0;
    // The lookup inserts a default record when there is none, so hasRecord has to be read before
    // this line; afterwards the name would always be found.
    CTownBuildingSettings& record = gTownBuildingsSettings[name_];
    if (record.name.empty())
        record.name = name_;
    settings_ = &record;
    available_ = hasRecord && IsTownBuildingAvailable(name_);
    built_ = IsTownBuildingBuilt(name_);
    upgraded_ = IsTownBuildingUpgraded(name_);
    upgradedToLevel2_ = IsTownBuildingUpgradedToLevel2(name_);
    // Only the next step is asked about: the first upgrade until it is made, then level 2. A
    // building already at level 2 asks for neither.
    if (available_) {
        if (!upgraded_)
            upgradeAllowed_ = CanTownBuildingUpgrade(name_);
        else if (!upgradedToLevel2_)
            upgradeAllowed_ = CanTownBuildingUpgradeToLevel2(name_);
    }
    // Starts at full alpha when the upgrade is already open, so the button does not fade in each
    // time the town is loaded.
    upgradeButtonAlpha_ = built_ && upgradeAllowed_ ? 1.0f : 0.0f;
    if (name_.empty())
        return;

    if (IsObstacle()) {
        if (built_) {
            // Cleared in an earlier visit: gone for good.
            available_ = false;
        } else {
            placeScene_ = LoadScene(kPlaceFolder);
            SortOutScene(*placeScene_, SceneRole::kPlace, available_, false);
            placeAlpha_ = 1.0f;
            stateAlpha_ = kNewStateAlpha;
        }
    } else if (available_) {
        LoadStateXml(false);
        if (!built_) {
            // An unbuilt building has had its state scene loaded first; points left from that are
            // dropped before the place scene is sorted out, so people are not sent to spots of a
            // building that does not stand yet.
            standingPoints_.clear();
            placeScene_ = LoadScene(kPlaceFolder);
            SortOutScene(*placeScene_, SceneRole::kPlace, true, false);
            placeAlpha_ = 1.0f;
            stateAlpha_ = kNewStateAlpha;
        } else {
            stateAlpha_ = 1.0f;
        }
    } else {
        placeScene_ = LoadScene(kPlaceFolder);
        SortOutScene(*placeScene_, SceneRole::kPlace, false, false);
    }
    if (placeScene_)
        placeScene_->SetBoardAlpha(placeAlpha_);
    if (available_) {
        // The state scene gives the size when there is one, else the place scene. The anchor moves
        // from the corner to the middle: a building at (100, 50) with an 80 by 60 scene gets the
        // anchor (140, 80).
        const Ruba::CBaseBoard* sized = stateScene_ ? stateScene_.get() : placeScene_.get();
        if (sized != nullptr) {
            const IntRect& rect = sized->GetLayoutBounds();
            anchor_ = anchor_ +
                      CVector2(static_cast<float>(rect.width) / 2.0f, static_cast<float>(rect.height) / 2.0f);
        }
    }
    // Has to come after the scenes are sorted out and upgradeAllowed_ is set, as it filters the
    // words of the standing points by that flag.
    SelectPointDialogs();
    LoadPreviewScene();
    // With both scenes loaded, Draw shows only the place scene. This second drawable gives the
    // building another entry in the board's depth list.
    if (placeScene_ && stateScene_ && !built_)
        realization_ = std::make_unique<CDrawableDummyRealization>(this);
    // An obstacle is sorted by depth as if it stood at y 0, wherever it is on the map.
    if (IsObstacle())
        sortPosition_.y = 0.0f;
}

CTownBuilding::~CTownBuilding() = default;

bool CTownBuilding::IsObstacle() const {
    return settings_ != nullptr && settings_->obstacle;
}

int CTownBuilding::GetCursorType() const {
    return built_ || settings_ == nullptr ? kPointerCursor : settings_->notBuildedCursorType;
}

// The obstacle is kept as a plain pointer and asked on every update until it is built, that is
// cleared, so it must live at least that long.
void CTownBuilding::WaitForObstacle(CTownBuilding* obstacle) {
    blockingObstacle_ = obstacle;
    placeAlpha_ = stateAlpha_ = previewAlpha_ = kBehindObstacle;
}

// Picks the words each standing point may use now: those containing "upgrade" when an upgrade is
// open or level 2 is reached, and those without it otherwise. It rebuilds the lists from scratch,
// so calling it again after a change of state is fine.
void CTownBuilding::SelectPointDialogs() {
    const bool upgradeWords = upgradeAllowed_ || upgradedToLevel2_;
    for (CTownPathPoint& point : standingPoints_) {
        point.activeDialogs.clear();
        for (const std::string& word : point.words)
            if ((word.find("upgrade") != std::string::npos) == upgradeWords)
                point.activeDialogs.push_back(word);
    }
}

// --- Update.

void CTownBuilding::Update(CTownBuilding* hovered, CTownBuilding* pressed) {
    if (!available_)
        return;
    if (blockingObstacle_ != nullptr) {
        // The update that finds the obstacle cleared still returns below, so the fades start from
        // -4 on the next one.
        if (blockingObstacle_->IsBuilt())
            blockingObstacle_ = nullptr;
        return;
    }
    if (inProcess_) {
        processTime_ += gUpdateStep;
        if (processTime_ >= GetBuildTime())
            FinishProcess();
    }
    UpdateScene(stateScene_.get(), stateAlpha_, true);
    // The button fades by its own value and not by the state scene's; 0.5 becomes an object alpha
    // of 127.5.
    if (upgradeButton_ != nullptr)
        upgradeButton_->SetAlpha(upgradeButtonAlpha_ * 255.0f);
    UpdateScene(placeScene_.get(), placeAlpha_, false);
    UpdateScene(previewScene_.get(), previewAlpha_, false);
    if (!inProcess_) {
        // At 2 per second the button fades fully in or out in half a second. While work is in
        // process its alpha stands still.
        const float step = 2.0f * gUpdateStep;
        if (built_ && upgradeAllowed_ && upgradeButton_ != nullptr)
            upgradeButtonAlpha_ = std::min(upgradeButtonAlpha_ + step, 1.0f);
        else
            upgradeButtonAlpha_ = std::max(upgradeButtonAlpha_ - step, 0.0f);
    }
    UpdateFades(hovered, pressed);
}

void CTownBuilding::UpdateScene(Ruba::CBaseBoard* scene, float alpha, bool boardMouse) {
    if (scene == nullptr)
        return;
    if (boardMouse) {
        // The scene picks what lies under the pointer in its own (board) coordinates.
        const int screenX = gMouseX;
        const int screenY = gMouseY;
        // The scene reads the pointer from the shared globals, so they hold board coordinates only
        // during its update. They must be put back afterwards, since the other buildings and
        // MouseOnBoard expect screen coordinates.
        gMouseX = MouseOnBoard(screenX, true);
        gMouseY = MouseOnBoard(screenY, false);
        scene->Update();
        gMouseX = screenX;
        gMouseY = screenY;
    } else {
        scene->Update();
    }
    scene->SetBoardAlpha(alpha);
}

// Moves the alphas one step according to the first state that applies: work in process, a warning,
// not yet built, built. The values are copied before they change, because settle needs to know
// where each one started.
void CTownBuilding::UpdateFades(CTownBuilding* hovered, CTownBuilding* pressed) {
    const float k = kFadeStep;
    // A value below its lower bound only ever rises back from there: the bound catches what
    // falls, so that the -4 a blocked building waits at still delays it by 2 s once the
    // obstacle is gone, as the -1.2 of a faded panel delays it by 0.6 s.
    const auto settle = [](float& value, float before, float lower, float upper) {
        // A value waiting at -4 with a lower bound of -1.2 gets min(-1.2, -4) = -4 as its bound: a
        // step up is kept, a step down stays at -4, and it never jumps to -1.2.
        value = ClampToRange(value, std::min(lower, before), upper);
    };
    const float info = infoAlpha_;
    const float state = stateAlpha_;
    const float place = placeAlpha_;
    const float preview = previewAlpha_;
    const auto settleScenes = [&] {
        settle(infoAlpha_, info, kFadedOut, 1.0f);
        settle(stateAlpha_, state, kFadedOut, 1.0f);
        settle(placeAlpha_, place, 0.0f, 1.0f);
        settle(previewAlpha_, preview, kFadedOut, 1.0f);
    };
    // During the work everything gives way to the state scene, and the pointer has no say.
    if (inProcess_) {
        previewAlpha_ -= k;
        infoAlpha_ -= k;
        warningAlpha_ = ClampToRange(warningAlpha_ - k, 0.0f, 1.0f);
        stateAlpha_ += k;
        placeAlpha_ -= k;
        settleScenes();
        return;
    }
    // The warning takes the place of the info panel for at least 2.5 s, and for longer while the
    // pointer stays on the building. The scenes keep their alphas meanwhile, as this branch
    // returns before they are settled.
    if (warningShown_) {
        warningTime_ += gUpdateStep;
        infoAlpha_ -= k;
        settle(infoAlpha_, info, kFadedOut, 1.0f);
        warningAlpha_ = ClampToRange(warningAlpha_ + k, 0.0f, 1.0f);
        if (warningTime_ > 2.5f && hovered != this)
            warningShown_ = false;
        return;
    }
    warningTime_ = 0.0f;
    warningAlpha_ = ClampToRange(warningAlpha_ - k, 0.0f, 1.0f);
    if (!built_) {
        previewAlpha_ -= k;
        // A press switches at once instead of fading: the step of 2 is larger than the whole range
        // from 0 to 1, so settling leaves an obstacle's place at 1 and any other place at 0.
        if (pressed == this) {
            if (IsObstacle()) {
                placeAlpha_ += 2.0f;
            } else {
                stateAlpha_ += k;
                placeAlpha_ -= 2.0f;
            }
            infoAlpha_ -= k;
        } else {
            // The place stays up until the state scene has reached 0.8 over it and only then
            // fades, so the ground does not show through halfway. When the state scene drops below
            // 0.8 again, the place returns.
            placeAlpha_ += stateAlpha_ < kCoverAlpha ? k : -k;
            // Hovering previews the finished building only while no worker is at it; without a
            // workers link it counts as having none.
            if (hovered == this &&
                (links_.workers == nullptr || links_.workers->CountWorkersAtBuilding(this) == 0)) {
                stateAlpha_ += k;
                infoAlpha_ += k;
            } else {
                stateAlpha_ -= k;
                infoAlpha_ -= k;
            }
        }
    } else {
        const bool upgradePointed = upgradeAllowed_ && IsUpgradeButtonHovered();
        if (upgradePointed) {
            previewAlpha_ += k;
            // The old look starts to fade only once the preview covers it. From -1.2 the preview
            // has to climb 2.0 to reach 0.8, which takes about a second. The floor of 0 lets the
            // state scene reappear without delay when the pointer leaves the button.
            if (previewAlpha_ >= kCoverAlpha)
                stateAlpha_ = std::max(stateAlpha_ - k, 0.0f);
        } else {
            stateAlpha_ += k;
            if (stateAlpha_ >= kCoverAlpha)
                previewAlpha_ -= k;
        }
        infoAlpha_ += upgradePointed ? k : -k;
        placeAlpha_ -= k;
    }
    settleScenes();
}

// --- Drawing.

void CTownBuilding::DrawScene(Ruba::Graphics& graphics, Ruba::CBaseBoard* scene, float alpha) {
    // Written as a negated comparison so that an alpha that is not a number is skipped too, along
    // with zero and the negative waiting values.
    if (scene == nullptr || !(alpha > 0.0f))
        return;
    // Set again here because UpdateFades moved the alpha after the scene's update had applied the
    // previous one.
    scene->SetBoardAlpha(alpha);
    scene->Draw(graphics);
}

void CTownBuilding::DrawUpgradeButton(Ruba::Graphics& graphics) {
    if (upgradeButton_ != nullptr)
        upgradeButton_->DrawOnBoard(graphics, nullptr, false);
}

void CTownBuilding::Draw(Ruba::Graphics& graphics) {
    if (!available_ || blockingObstacle_ != nullptr)
        return;
    // While a place scene exists the state and the preview are left to DrawStateLayers, so that
    // the two can be sorted at different depths. Otherwise all is drawn here, the preview over the
    // state.
    if (placeScene_) {
        DrawScene(graphics, placeScene_.get(), placeAlpha_);
    } else {
        DrawScene(graphics, stateScene_.get(), stateAlpha_);
        DrawScene(graphics, previewScene_.get(), previewAlpha_);
    }
    DrawUpgradeButton(graphics);
    if (links_.purchases != nullptr)
        links_.purchases->DrawQueueMarkerIfPending(graphics, this);
    if (IsDeveloperViewHeld())
        DrawSceneRect(graphics);
}

void CTownBuilding::DrawSceneRect(Ruba::Graphics& graphics) {
    const Ruba::CBaseBoard* scene = GetCurrentScene();
    if (scene == nullptr)
        return;
    const IntRect rect = scene->GetBoardRect();
    // Board to screen is scale, then shift: x 100 at a scale of 1.5 and a shift of -20 lands at
    // 130. The size comes from the converted edges, so it follows the zoom.
    const float left = static_cast<float>(rect.x) * gSceneScaleX + gSceneShiftX;
    const float top = static_cast<float>(rect.y) * gSceneScaleY + gSceneShiftY;
    const float right = static_cast<float>(rect.x + rect.width) * gSceneScaleX + gSceneShiftX;
    const float bottom = static_cast<float>(rect.y + rect.height) * gSceneScaleY + gSceneShiftY;
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 0, 0, 100));
    graphics.FillRect(TruncateToInt(left), TruncateToInt(top), TruncateToInt(right - left),
                      TruncateToInt(bottom - top));
    // Back to opaque white, so that what is drawn next is not tinted red.
    graphics.SetColor(Color(255, 255, 255));
}

// Draws what Draw leaves out when there is a place scene. It repeats Draw's checks because it is
// entered separately.
void CTownBuilding::DrawStateLayers(Ruba::Graphics& graphics) {
    if (!stateScene_ || !available_ || blockingObstacle_ != nullptr)
        return;
    DrawScene(graphics, stateScene_.get(), stateAlpha_);
    DrawScene(graphics, previewScene_.get(), previewAlpha_);
    DrawUpgradeButton(graphics);
}

// --- Hover.

bool CTownBuilding::IsUpgradeButtonHovered() const {
    // Judged by the button's highlight and not by coordinates, so the button counts as pointed at
    // only after the highlight has finished fading in, and stops as soon as it begins to fade.
    return upgradeButton_ != nullptr && upgradeButton_->Hover().GetAlpha() >= kFullHover;
}

bool CTownBuilding::IsMouseOver() const {
    if (!available_ || blockingObstacle_ != nullptr || (IsObstacle() && built_))
        return false;
    // The button is tested before the rectangle, so it still counts where it sticks out of the
    // scene.
    if (IsUpgradeButtonHovered())
        return true;
    const Ruba::CBaseBoard* scene = placeScene_ ? placeScene_.get() : stateScene_.get();
    if (scene == nullptr)
        return false;
    return BoxContains(BoxOf(*scene, position_), MouseOnBoard(gMouseX, true), MouseOnBoard(gMouseY, false));
}

void CTownBuilding::ForwardMouseMove(int x, int y) {
    if (stateScene_)
        stateScene_->OnMouseMove(x, y);
}

// Chosen by the built flag alone, so the result is null when that scene was not loaded; callers
// have to check.
Ruba::CBaseBoard* CTownBuilding::GetCurrentScene() const {
    return built_ ? stateScene_.get() : placeScene_.get();
}

bool CTownBuilding::ScenesOverlap(const CTownBuilding& other) const {
    const Ruba::CBaseBoard* mine = GetCurrentScene();
    const Ruba::CBaseBoard* theirs = other.GetCurrentScene();
    if (mine == nullptr || theirs == nullptr)
        return false;
    const SceneBox a = BoxOf(*mine, position_);
    const SceneBox b = BoxOf(*theirs, other.position_);
    // The comparisons are strict, so boxes that only touch do not overlap: 0 to 10 and 10 to 20
    // fail on 10 < 10.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
