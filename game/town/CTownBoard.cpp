// The town board: construction, the set-up after loading, the buildings and the frame's
// update.
#include "game/town/CTownBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/app/RubaAppBase.h"
#include "framework/util/Debug.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/CTownBuilding.h"
#include "game/town/CTownMeetingSpot.h"
#include "game/town/CTownPerson.h"
#include "game/town/CTownWorker.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;
// Splash pictures the town looks for: splashes/splash_1 up to this number.
constexpr int kMostSplashes = 9;
// A splash stands fully shown this long.
constexpr float kSplashSeconds = 3.5f;
// The first building; until it stands, only it can be pointed at.
constexpr const char* kFirstBuilding = "building_1";
// The weather's wait when it comes at once.
constexpr float kWeatherSoonSeconds = 5.0f;
// No town building stands farther than this from the scene's origin, in either direction.
constexpr float kFarthestBuilding = 1000000.0f;

bool ContainsText(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Sets the board up in one of two ways: normally it begins a loading that Update then drives, but
// with gSkipTownLoading set it runs OnLoaded right here under a fade-in. That flag is cleared on
// use, so it counts for one construction.
CTownBoard::CTownBoard(const std::string& file) : CBaseBoard(file, true) {
    storePanelImage_ =
        CImageSource::Get().GetImage("images/town_hud/store/panel_store_up", false, true, false);
    townBackImage_ = CImageSource::Get().GetImage("images/town_hud/back_town", false, true, false);
    vehicles_.StartTimers();
    // Made now and not on attach: the town dialog is given it.
    skipButton_ = std::make_unique<CMyButton>(kSkipButton, this);
    // The town never uses seasonal pictures.
    gCurrentSeason.clear();
    if (!gSkipTownLoading) {
        Loading().SetPreloadList(&gTownPreloadSet);
        // An empty list shows an empty bar.
        Loading().Begin(1);
    } else {
        gSkipTownLoading = false;
        CScreenFader::GetInstance()->BeginFadeIn();
        OnLoaded();
    }
    // The pictures are taken in order up to the first missing number: with 1, 2 and 4 present,
    // only 1 and 2 are shown.
    if (gSplashImagesPending && gShowSplashes) {
        for (int i = 1; i <= kMostSplashes; ++i) {
            CImageEntry splash =
                CImageSource::Get().GetImage("splashes/splash_" + std::to_string(i), false, false, false);
            if (splash.image == nullptr)
                break;
            splashImages_.push_back(splash);
        }
    } else {
        splashCover_ = 0.0f;
    }
    // Cleared whether or not pictures were found, so a later town board doesn't show them again
    // unless the flag is set anew.
    gSplashImagesPending = false;
}

CTownBoard::~CTownBoard() {
    // Set before the dialogs close, so that whatever the closing calls back can already see that
    // the board is going away.
    leavingBoard_ = true;
    dialogs_.Close();
    // The buildings' scenes go before the board's objects; the sorted entries only borrow.
    sortedObjects_.clear();
    buildings_.clear();
}

int CTownBoard::GetBoardKind() {
    return kBoardTown;
}

// --- Set-up.

void CTownBoard::OnLoaded() {
    SetPickAddedByRect(true);
    // Switched on just for the set-up steps that follow and off again once the sorted objects are
    // collected; a step that depends on it has to stay between the two.
    gTrySeasonImages = true;
    ReadTownBackground();
    Sounds().LoadListed();
    Music().AdoptCurrent();
    // Kind 2 last: it takes every way-point object off the scene.
    BuildWayPoints(1);
    BuildWayPoints(3);
    BuildWayPoints(2);
    CollectEnablingObjects();
    CollectSortedObjects();
    gTrySeasonImages = false;
    // Coming back to the town shows the HUD at full opacity at once. The flag is used up here.
    if (gReturnToTownFlag) {
        gReturnToTownFlag = false;
        hudAlpha_ = 1.0f;
    }
    vehicles_.CheckWantedScene();
    CreateTownPeople();
    CreateTownWorkers();
    PlaceCamera();
    CreateStarIcon();
    vehicles_.PrepareTrain();
}

bool CTownBoard::IsAcceptableScenePath(const std::string& path) const {
    // A scene path from the town file stays inside the data folder: relative, no "..", no
    // control characters.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path[0] == '\\' ||
        path.find(':') != std::string::npos)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters, which would refuse names with non-ASCII letters.
    return std::none_of(path.begin(), path.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Loads the scene named by the town file, turns its nested descriptions into buildings and then
// reads the weather. A file that can't be loaded leaves all three undone, while a refused
// background path skips just the scene.
void CTownBoard::ReadTownBackground() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file_);
    if (!root)
        return;
    if (const CXmlAttribute* background = root->FindAttribute("background")) {
        if (IsAcceptableScenePath(background->value))
            LoadObjects(background->value);
    }
    // Has to come after LoadObjects, because the buildings are made from the objects it put on the
    // board.
    CreateTownBuildings();
    // The town is always in summer: its weather is the "weather_summer" child.
    const std::string weatherName =
        "weather" + (GetSeasonSuffix().empty() ? std::string("_summer") : GetSeasonSuffix());
    // The first child of that name is used; further ones are ignored.
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->GetChild(i);
        if (child != nullptr && child->name == weatherName) {
            ReadTownWeather(*child);
            break;
        }
    }
}

void CTownBoard::ReadTownWeather(const CXmlNode& weather) {
    // The weather's name becomes the names of its sound and emitters, and its after-effect a
    // file: a town file that would lead them out of their folders gets no weather.
    const CXmlAttribute* name = weather.FindAttribute("name");
    const CXmlAttribute* after = weather.FindAttribute("after_weather_effect");
    if ((name != nullptr && !IsPlainFileName(name->value)) ||
        (after != nullptr && !IsAcceptableScenePath(after->value))) {
        DebugTrace("Town: the weather of %s names a file outside its folder and is not read, WARNING",
                   file_.c_str());
        return;
    }
    Weather().LoadSettings(weather);
    // Later in the game the town's weather may come at once.
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // The draw from 0 to 100 is compared with a percentage, so a start probability of 30 succeeds
    // about three times in ten. It stands last in the condition, so no random number is taken
    // while the level is too low; moving it would shift the sequence of recorded numbers.
    if (profile != nullptr && profile->GetNextLevelId() >= gTownWeatherSoonLevel &&
        CRandomSource::Get().RecordedRandomFloat(100.0f) < Weather().GetStartProbability())
        Weather().SetQuietSeconds(kWeatherSoonSeconds);
}

void CTownBoard::CreateTownBuildings() {
    // Gathered in a list of their own first, because RemoveDrawable takes objects off the board
    // and must not do so while objects_ is being walked.
    std::vector<CDrawableObject*> scenes;
    for (CDrawableObject* object : objects_)
        if (object->isNestedDescription)
            scenes.push_back(object);
    for (CDrawableObject* object : scenes) {
        // The range test on this position is written as a negated <= on purpose: a NaN fails every
        // comparison, so it is left out too, which a plain > would miss. Exactly 1000000 is still
        // accepted.
        const CVector2 at = object->GetTopLeft();
        // A building placed at no number, or farther off than any town reaches, is left out:
        // its scenes would stand nowhere that can be shown or pointed at.
        if (!(std::fabs(at.x) <= kFarthestBuilding && std::fabs(at.y) <= kFarthestBuilding)) {
            DebugTrace("Town: the building %s in %s stands at (%g, %g) and is left out, WARNING",
                       object->GetImagePath().c_str(), file_.c_str(), static_cast<double>(at.x),
                       static_cast<double>(at.y));
            RemoveDrawable(object, false);
            continue;
        }
        // The building gets the path and place of the scene object, which is needed no longer and
        // is removed after that, not before.
        buildings_.push_back(std::make_unique<CTownBuilding>(object->GetImagePath(), at.x, at.y, this));
        RemoveDrawable(object, false);
    }
    // A second pass, since the building an obstacle stands on may come later in the list than the
    // obstacle itself.
    for (const auto& building : buildings_) {
        if (!building->IsClearableObstacle())
            continue;
        if (CTownBuilding* host = FindObstacleHost(*building))
            host->WaitForObstacle(building.get());
    }
}

// Picks, among the buildings that are no obstacles and whose scenes overlap this one, the nearest
// by anchor. Distances are compared squared, which keeps their order without a root: 3 across and
// 4 down counts as 25. On a tie the earlier building stays, and null means that nothing overlaps.
CTownBuilding* CTownBoard::FindObstacleHost(const CTownBuilding& obstacle) const {
    CTownBuilding* host = nullptr;
    float nearest = 10000000.0f;
    for (const auto& building : buildings_) {
        if (building->IsObstacle() || !building->ScenesOverlap(obstacle))
            continue;
        const CVector2 d = building->GetAnchor() - obstacle.GetAnchor();
        const float distance = d.x * d.x + d.y * d.y;
        // The null test lets the first overlapping building in at whatever distance: 5000 pixels
        // apart is 25000000 squared, more than the starting value of nearest.
        if (host == nullptr || distance < nearest) {
            host = building.get();
            nearest = distance;
        }
    }
    return host;
}

// Names are compared exactly; of several equal ones the first is returned, and null if there is
// none.
CTownBuilding* CTownBoard::FindTownBuilding(const std::string& name) const {
    for (const auto& building : buildings_)
        if (building->GetName() == name)
            return building.get();
    return nullptr;
}

// Takes the marked objects out of the ordinary drawing by hiding them and keeps them in two lists.
// A name with both marks goes into the sorted list alone, as that test comes first. The lists
// point to objects the board still holds.
void CTownBoard::CollectSortedObjects() {
    for (CDrawableObject* object : objects_) {
        const std::string& name = object->GetName();
        if (ContainsText(name, "_sort")) {
            object->SetHidden(true);
            sortedObjects_.push_back(std::make_unique<CSortedObject>(object));
        } else if (ContainsText(name, "_over_object")) {
            object->SetHidden(true);
            overObjects_.push_back(object);
        }
    }
    if (CDrawableObject* fountain = FindDrawableByName("town_fontan")) {
        fountain->SetHidden(true);
        overObjects_.push_back(fountain);
    }
}

void CTownBoard::CreateStarIcon() {
    auto icon = std::make_unique<CDrawableObject>("images/town_hud/store/panel_store_star", this);
    icon->SetHidden(true);
    // Counted from the right edge: on a screen 1024 wide the star stands at 922. With scale and
    // shift switched off below, it keeps that place while the town is zoomed or scrolled.
    icon->SetPosition(static_cast<float>(CScreenInfo::Get().GetWidth() - 102), 32.0f);
    icon->followsSceneScale = false;
    icon->followsSceneShift = false;
    // The plain pointer is kept before release hands the object to the board; afterwards icon is
    // empty.
    starIcon_ = icon.get();
    AddDrawable(icon.release());
}

// --- The frame.

bool CTownBoard::IsDialogOpen() const {
    CDialogHost* dialogs = CDialogOpener::Get().GetDialogHost();
    return dialogs != nullptr && dialogs->GetDialogCount() != 0;
}

// Runs one fixed step. While the loading is active, nothing past it runs, so the steps further
// down may count on a town that is set up. After the base update an inactive or dying board stops
// as well, before any of the town's own steps.
void CTownBoard::Update() {
    RubaAppBase* application = GetApplication();
    if (application != nullptr) {
        application->SetCursorMode(kPointerCursor);
        // The hovered building is the one found in the previous update, as UpdateBuildings runs
        // further down.
        if (!IsDialogOpen() && hoveredBuilding_ != nullptr)
            application->SetCursorMode(hoveredBuilding_->GetCursorType());
    }
    Invalidate();
    const bool active = CScreenInfo::Get().IsActive();
    if (active)
        UpdateSplashes();
    if (Loading().IsActive()) {
        // The loading pauses while a splash is partly covered, so no loading work falls into a
        // fade. It is also told whether the splashes are over.
        if (!IsSplashFading())
            Loading().Update(AreSplashesOver());
        return;
    }
    CBaseBoard::Update();
    if (!active || dying_)
        return;
    CheckEndDialog();
    if (mouseHeld_)
        mouseHeldTime_ += gUpdateStep;
    else
        mouseHeldTime_ = 0.0f;
    UpdateZoom();
    DispatchWorkers();
    UpdateFloatingTexts();
    vehicles_.UpdateTrain();
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (CScreenFader::GetInstance()->IsIdle() && profile == nullptr && !IsDialogOpen())
        CDialogOpener::Get().ShowCreateUserDialog(0);
    vehicles_.UpdatePlane();
    // Waits until the last dialog is closed. The flag is cleared even when another board has
    // already been requested, and that request then stands.
    if (profileChanged_ && !IsDialogOpen()) {
        profileChanged_ = false;
        if (requestedPath_.empty()) {
            // A profile that has not played the first level sees the opening first.
            const CUserProfile* chosen = CProfileSource::Get().GetActiveProfile();
            const bool introduction = chosen == nullptr || !chosen->HasLevelResult(0);
            RequestBoard(introduction ? kStartCutSceneFile : kTownFile, 0.0f);
        }
    }
    UpdateDialogDim();
    UpdateHudAlpha();
    UpdateTownPeople();
    UpdateTownWorkers();
    UpdateBuildings();
    AvoidPersons();
    UpdateTownDialog();
    if (CScreenFader::GetInstance()->IsIdle() && !IsDialogOpen()) {
        // Asked for again instead of reusing the pointer from above, since the steps in between
        // may have changed the profiles.
        profile = CProfileSource::Get().GetActiveProfile();
        if (CProfileSource::Get().HasNoProfiles())
            CDialogOpener::Get().ShowCreateUserDialog(0);
        else if (profile != nullptr && profile->GetFlag("tech_user") == "yes")
            CDialogOpener::Get().ShowCreateUserDialog(1);
    }
    vehicles_.UpdatePlaneTimer();
    vehicles_.UpdateWantedScene();
    SlideProfilesButton();
}

// Looks for the upgrade buttons of all buildings before any building itself, so a button that
// reaches over a neighbour wins against that neighbour. Within each pass the first in list order
// is taken. Over the HUD, or while the vehicles have a wanted scene, nothing is found.
CTownBuilding* CTownBoard::FindBuildingUnderMouse() const {
    if (IsMouseOverHud() || vehicles_.HasWantedScene())
        return nullptr;
    CTownBuilding* found = nullptr;
    for (const auto& building : buildings_) {
        if (building->IsUpgradeButtonHovered()) {
            found = building.get();
            break;
        }
    }
    if (found == nullptr) {
        for (const auto& building : buildings_) {
            if (building->IsMouseOver()) {
                found = building.get();
                break;
            }
        }
    }
    // Until the first building stands only it can be clicked, and only once its tutorial has
    // come to the page that asks for it.
    if (found != nullptr && !firstBuildingBuilt_ &&
        (found->GetName() != kFirstBuilding || IsTutorialWaiting()))
        return nullptr;
    return found;
}

void CTownBoard::UpdateBuildings() {
    // Copied and cleared before the buildings are updated, so a press noted during their updates
    // is kept for the next one. In the update that passes a press on, no building counts as
    // hovered.
    CTownBuilding* pressed = pressedBuilding_;
    hoveredBuilding_ = pressed == nullptr ? FindBuildingUnderMouse() : nullptr;
    // A purchase is passed on in one update only.
    pressedBuilding_ = nullptr;
    for (const auto& building : buildings_)
        building->Update(hoveredBuilding_, pressed);
}

bool CTownBoard::IsModalPanelShown() {
    return vehicles_.IsWantedSceneShown();
}

void CTownBoard::ScheduleTownSound(const std::string& name, float delay, int maxInstances) {
    ScheduleSound(name, delay, maxInstances);
}

CBoardSound* CTownBoard::StartLoopedTownSound(const std::string& file) {
    return Sounds().Add(file, true, 0.0f, 1.0f);
}

void CTownBoard::StopLoopedTownSound(const std::string& file) {
    // These values repeat the ones StartLoopedTownSound gives to Add; change both together.
    Sounds().Stop(file, true, 0.0f, 1.0f);
}

// The base board hears of every move, the buildings only once the loading is over.
void CTownBoard::OnMouseMove(int x, int y) {
    CBaseBoard::OnMouseMove(x, y);
    if (Loading().IsActive())
        return;
    for (const auto& building : buildings_)
        building->ForwardMouseMove(x, y);
}

// --- Splash screens, shown while the town loads behind them.

bool CTownBoard::IsSplashFading() const {
    // The exact comparisons hold because UpdateSplashes clamps the cover to precisely 0 and 1 at
    // the ends of a fade.
    return !splashImages_.empty() && splashCover_ != 0.0f && splashCover_ != 1.0f;
}

bool CTownBoard::AreSplashesOver() const {
    return splashImages_.empty() || splashIndex_ >= splashImages_.size();
}

// Takes each splash through three phases: the cover falls to 0, the picture stands for
// kSplashSeconds, and the cover rises to 1. At a step of 0.01 s the cover changes by 0.02 per
// update, so a full fade takes 50 updates or half a second.
void CTownBoard::UpdateSplashes() {
    const float step = 2.0f * gUpdateStep;
    if (splashImages_.empty()) {
        splashCover_ = std::max(splashCover_ - step, 0.0f);
        return;
    }
    if (splashTime_ < kSplashSeconds) {
        splashCover_ = std::max(splashCover_ - step, 0.0f);
        // Time counts only with the cover fully gone. Past the last picture it no longer counts,
        // so the cover falls once more and then stays at 0.
        if (splashCover_ == 0.0f && splashIndex_ < splashImages_.size())
            splashTime_ += gUpdateStep;
        return;
    }
    splashCover_ = std::min(splashCover_ + step, 1.0f);
    if (splashCover_ < 1.0f)
        return;
    // The index moves on only under a full cover, so the change of picture is not seen. Resetting
    // the time sends the next update back to uncovering.
    ++splashIndex_;
    splashTime_ = 0.0f;
    // If the loading has already finished when the last picture goes, the screen fader is set to
    // 255 in the same update.
    if (splashIndex_ == splashImages_.size() && Loading().IsLoadedWaitingForFade())
        CScreenFader::GetInstance()->SetAlpha(255.0f);
}

// --- Digest.

void CTownBoard::AddToDigest(CDigestHasher& hasher) {
    // The order of the values is part of the digest, so two runs agree only if both add them
    // alike. The number of buildings goes in ahead of their opacities, which keeps lists of
    // different length apart.
    CBaseBoard::AddToDigest(hasher);
    hasher.AddFloat(hudAlpha_);
    hasher.AddFloat(profilesButtonY_);
    hasher.AddFloat(zoomTarget_);
    hasher.AddU32(static_cast<uint32_t>(buildings_.size()));
    for (const auto& building : buildings_) {
        hasher.AddFloat(building->GetPlaceAlpha());
        hasher.AddFloat(building->GetStateAlpha());
        hasher.AddFloat(building->GetPreviewAlpha());
        hasher.AddFloat(building->GetInfoAlpha());
    }
    AddPeopleToDigest(hasher);
    AddEconomyToDigest(hasher);
}

} // namespace Ruba
