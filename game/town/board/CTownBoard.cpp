// The town board: construction, the set-up after loading, the frame's update and the stage it
// offers its components.
#include "game/town/board/CTownBoard.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/util/Debug.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;
// The weather's wait when it comes at once, which it may once the next level's id is above
// the last of the early levels.
constexpr float kWeatherSoonSeconds = 5.0f;
constexpr int kLastLevelWithoutSoonWeather = 3;

} // namespace

// There are two ways in. Normally the loading stage is started with the town's preload list and
// the set-up waits for it; with gSkipTownLoading the screen fades in and OnLoaded runs at once,
// inside the constructor.
CTownBoard::CTownBoard(const std::string& file) : CBaseBoard(file, true) {
    vehicles_.StartTimers();
    // The town never uses seasonal pictures.
    gCurrentSeason.clear();
    if (!gSkipTownLoading) {
        Loading().SetPreloadList(&gTownPreloadSet);
        // An empty list shows an empty bar.
        Loading().Begin(1);
    } else {
        // The flag serves one visit, so the next town loads in the normal way unless it is set
        // again.
        gSkipTownLoading = false;
        CScreenFader::GetInstance()->BeginFadeIn();
        OnLoaded();
    }
    splashes_.Load(gSplashImagesPending && gShowSplashes);
    // Cleared whether or not the splashes were shown, so they are tried for one town board only,
    // until something sets the flag again.
    gSplashImagesPending = false;
}

CTownBoard::~CTownBoard() {
    // Set before the dialog closes, so that anything the closing sets off already finds the board
    // marked as leaving.
    leavingBoard_ = true;
    dialog_.Slot().Close();
    // The buildings' scenes go before the board's objects; the sorted entries only borrow.
    sortedObjects_.clear();
    buildings_.Clear();
}

int CTownBoard::GetBoardKind() {
    return kBoardTown;
}

// --- Set-up.

void CTownBoard::OnLoaded() {
    SetPickAddedByRect(true);
    // Stays raised for the reading of the scene and the steps after it, and is lowered again once
    // the sorted objects are collected.
    gTrySeasonImages = true;
    // This fills the scene, so it must come before the way points and the sorted objects, which
    // are picked out of it.
    ReadTownBackground();
    Sounds().LoadListed();
    Music().AdoptCurrent();
    // Kind 2 last: it takes every way-point object off the scene.
    inhabitants_.BuildWayPoints(1);
    inhabitants_.BuildWayPoints(3);
    inhabitants_.BuildWayPoints(2);
    economy_.SetUp();
    CollectSortedObjects();
    gTrySeasonImages = false;
    if (gReturnToTownFlag) {
        gReturnToTownFlag = false;
        hud_.ShowAtOnce();
    }
    vehicles_.CheckWantedScene();
    inhabitants_.Create();
    // The workers walk the way points that the inhabitants built above, so this has to follow the
    // BuildWayPoints calls.
    workers_.Create(inhabitants_.GetWorkerWayPoints());
    camera_.Place();
    hud_.CreateStarIcon();
    vehicles_.PrepareTrain();
}

bool CTownBoard::IsAcceptableScenePath(const std::string& path) const {
    // A scene path from the town file stays inside the data folder: relative, no "..", no
    // control characters.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path[0] == '\\' ||
        path.find(':') != std::string::npos)
        return false;
    // The cast matters where char is signed: bytes above 0x7F, as in UTF-8 names, would be
    // negative, count as less than 0x20 and be refused.
    return std::none_of(path.begin(), path.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Without a readable town file nothing is set up, not even the buildings. A missing or refused
// background only leaves out the scene objects; buildings and weather are still read.
void CTownBoard::ReadTownBackground() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file_);
    if (!root)
        return;
    if (const CXmlAttribute* background = root->FindAttribute("background")) {
        if (IsAcceptableScenePath(background->value))
            LoadObjects(background->value);
    }
    buildings_.Create();
    // The town is always in summer: its weather is the "weather_summer" child.
    const std::string weatherName =
        "weather" + (GetSeasonSuffix().empty() ? std::string("_summer") : GetSeasonSuffix());
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->GetChild(i);
        // Only the first child of that name is used, and without one the weather settings are not
        // loaded.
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
        // One bad name drops the whole weather, as LoadSettings is never reached. An attribute
        // that is absent passes the check.
        return;
    }
    Weather().LoadSettings(weather);
    // Later in the game the town's weather may come at once.
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // The random number is drawn only for a profile whose next level id is 4 or more. Moving the
    // draw ahead of the other tests would change how many recorded numbers are used. A start
    // probability of 30 succeeds when the draw is below 30.
    if (profile != nullptr && profile->GetNextLevelId() > kLastLevelWithoutSoonWeather &&
        CRandomSource::Get().RecordedRandomFloat(100.0f) < Weather().GetStartProbability())
        Weather().SetQuietSeconds(kWeatherSoonSeconds);
}

// Picked objects are hidden in the scene and kept in one of two lists, which borrow them from
// objects_. A name holding both marks goes to the sorted list only. The fountain is fetched by its
// full name because it carries neither mark.
void CTownBoard::CollectSortedObjects() {
    for (CDrawableObject* object : objects_) {
        const std::string& name = object->GetName();
        if (NameContains(name, "_sort")) {
            object->SetHidden(true);
            sortedObjects_.push_back(std::make_unique<CSortedObject>(object));
        } else if (NameContains(name, "_over_object")) {
            object->SetHidden(true);
            overObjects_.push_back(object);
        }
    }
    if (CDrawableObject* fountain = FindDrawableByName("town_fontan")) {
        fountain->SetHidden(true);
        overObjects_.push_back(fountain);
    }
}

// --- The frame.

bool CTownBoard::IsDialogOpen() const {
    // A missing dialog host counts as no dialog open.
    CDialogHost* dialogs = CDialogOpener::Get().GetDialogHost();
    return dialogs != nullptr && dialogs->GetDialogCount() != 0;
}

// The cursor and the redraw request are handled even while loading or in the background. After
// that an active loading stage takes the whole frame, and an inactive or dying board stops after
// the base update, so the town's life below stands still.
void CTownBoard::Update() {
    SetTownCursor();
    Invalidate();
    const bool active = CScreenInfo::Get().IsActive();
    if (UpdateLoading(active))
        return;
    CBaseBoard::Update();
    if (!active || dying_)
        return;
    UpdateCameraAndPurchases();
    // Waits for the fader to be idle, so the dialog does not open in the middle of a fade.
    if (CScreenFader::GetInstance()->IsIdle() && CProfileSource::Get().GetActiveProfile() == nullptr &&
        !IsDialogOpen())
        CDialogOpener::Get().ShowCreateUserDialog(0);
    vehicles_.UpdatePlane();
    // The change is noted by OnProfileChanged and acted on here, once the dialogs are closed. If a
    // board is already requested the note is simply cleared, as the town is being left anyway.
    if (profileChanged_ && !IsDialogOpen()) {
        profileChanged_ = false;
        if (requestedPath_.empty()) {
            // A profile that has not played the first level sees the opening first.
            const CUserProfile* chosen = CProfileSource::Get().GetActiveProfile();
            const bool introduction = chosen == nullptr || !chosen->HasLevelResult(0);
            RequestBoard(introduction ? kStartCutSceneFile : kTownFile, 0.0f);
        }
    }
    UpdateTownLife();
    // Asked again because the check above may just have opened a dialog, and a second one must not
    // be put on top of it.
    if (CScreenFader::GetInstance()->IsIdle() && !IsDialogOpen()) {
        const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
        if (CProfileSource::Get().HasNoProfiles())
            CDialogOpener::Get().ShowCreateUserDialog(0);
        else if (profile != nullptr && profile->GetFlag("tech_user") == "yes")
            CDialogOpener::Get().ShowCreateUserDialog(1);
    }
    UpdateVehiclesAndHud();
}

void CTownBoard::SetTownCursor() {
    RubaAppBase* application = GetApplication();
    if (application == nullptr)
        return;
    // Set first as the default; a hovered building then replaces it, except while a dialog is
    // open.
    application->SetCursorMode(kPointerCursor);
    if (!IsDialogOpen() && buildings_.GetHovered() != nullptr)
        application->SetCursorMode(buildings_.GetHovered()->GetCursorType());
}

// Returns true while loading is active, which makes Update skip the rest of the frame. The
// splashes advance only while the application is active, and the loading stage is held back as
// long as they are fading.
bool CTownBoard::UpdateLoading(bool active) {
    if (active)
        splashes_.Update(Loading().IsLoadedWaitingForFade());
    if (!Loading().IsActive())
        return false;
    if (!splashes_.IsFading())
        Loading().Update(splashes_.AreOver());
    return true;
}

void CTownBoard::UpdateCameraAndPurchases() {
    economy_.CheckEndDialog();
    const Ruba::WidgetManager* widgets = GetWidgetManager();
    // Without a widget manager the left button counts as not held.
    camera_.Update(widgets != nullptr && widgets->IsLeftButtonDown());
    economy_.DispatchWorkers();
    economy_.UpdateFloatingTexts();
    vehicles_.UpdateTrain();
}

void CTownBoard::UpdateTownLife() {
    UpdateDialogDim();
    hud_.UpdateAlpha();
    inhabitants_.Update();
    workers_.Update();
    buildings_.Update();
    // Runs after inhabitants, workers and buildings have had their update, so it works on this
    // frame's positions.
    inhabitants_.AvoidCrowding();
    // A true result from the dialog's update moves the game on to the next level.
    if (dialog_.Update())
        PlayNextLevel();
}

void CTownBoard::UpdateVehiclesAndHud() {
    vehicles_.UpdatePlaneTimer();
    vehicles_.UpdateWantedScene();
    hud_.SlideProfilesButton();
}

void CTownBoard::OnProfileChanged() {
    profileChanged_ = true;
    // The queue is emptied at once, though the board itself changes later in Update, so the old
    // profile's purchases are not dispatched in between.
    economy_.ForgetQueue();
}

// Without an active profile the first level is requested.
void CTownBoard::PlayNextLevel() {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    RequestBoard(profile != nullptr ? profile->GetNextLevelFile() : std::string(kFirstLevelFile), 0.0f);
}

bool CTownBoard::IsModalPanelShown() {
    return vehicles_.IsWantedSceneShown();
}

// --- The stage.

void CTownBoard::AddTownSceneObject(CDrawableObject* object) {
    AddDrawable(object);
}

void CTownBoard::TakeOutTownSceneObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

bool CTownBoard::IsCurrentBoard() {
    return IsShownBySwitch();
}

// A name that is not in the scene is passed over silently.
void CTownBoard::ReviveSceneObject(const std::string& name) {
    if (CDrawableObject* object = FindDrawableByName(name))
        object->Revive();
}

// --- Digest.

void CTownBoard::AddToDigest(CDigestHasher& hasher) {
    // The values go in one after another in a fixed order, so moving a line can change the digest
    // for the same state. The buildings are added in two separate parts, their looks before the
    // inhabitants and their steps after the economy.
    CBaseBoard::AddToDigest(hasher);
    hasher.AddFloat(hud_.GetAlpha());
    hasher.AddFloat(hud_.GetProfilesButtonY());
    hasher.AddFloat(camera_.GetZoomTarget());
    buildings_.AddLooksToDigest(hasher);
    inhabitants_.AddToDigest(hasher);
    vehicles_.AddToDigest(hasher);
    economy_.AddToDigest(hasher, buildings_.GetAll());
    buildings_.AddStepsToDigest(hasher);
    workers_.AddToDigest(hasher, buildings_.GetAll());
}

} // namespace Ruba
