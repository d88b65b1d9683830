/*
 * Runs the harvest cycle of a map object. A worker's DoWork hands each frame to WorkFrame, which
 * counts the interaction time down; a finished round drops a batch of items, counts one yield and
 * shows either the next hit picture or the emptied look. Update runs beside it, fading panels and
 * the progress bar and counting the regrow time until GrowBack makes the producer ready again.
 * Both sides meet in state_, which also decides what is drawn, ordered and highlighted. The scene
 * in layout_ is optional, but LoadLayout has to run before BindWayPoints for the scene's path
 * objects to count.
 */
#include "game/world/producers/CResourceProducer.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/drawables/LinesPanel.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScene.h"
#include "game/world/roles/CLevelStatus.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using paneltext::DrawLinesPanel;
using paneltext::Number;
using paneltext::PanelLine;
using paneltext::Width;

namespace {

// The application's font slot of the hint font, which the panels are written in.
constexpr int kHintFontSlot = CFontSource::kHintFont;
// The most items one yield drops, whatever the tuning asks: each is an object of its own
// on the board.
constexpr int kMostItemsPerYield = 100;

CImageEntry Icon(const std::string& name) {
    return CImageSource::Get().GetShownImage(name);
}

// The cost icon of a resource; no icon for a name that is none of the four.
CImageEntry ResourceIcon(const std::string& name) {
    // FindResource needs somewhere to put its answer, but only its yes or no is used here: a name
    // it does not know never becomes part of a picture path.
    Resource resource = Resource::kGold;
    return FindResource(name, resource) ? Icon("images/buildings/" + name + "_cost") : CImageEntry();
}

// a x b x c in the range of int: the tuning's numbers are not bounded.
int ClampedProduct(int a, int b, int c) {
    // Three int factors cannot overflow a double, and rounding only starts far outside the range
    // of int. So 100000 x 100 x 1000 is held at 2147483647 instead of wrapping round.
    const double product = static_cast<double>(a) * static_cast<double>(b) * static_cast<double>(c);
    return static_cast<int>(std::clamp(product, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

const CResourceProducerSettings& SettingsOf(const std::string& kind) {
    // Static because a reference to it is returned and has to outlive the call.
    static const CResourceProducerSettings defaults;
    const auto found = gResourceProducersSettings.find(kind);
    return found != gResourceProducersSettings.end() ? found->second : defaults;
}

float Toward(float value, float target, float by) {
    // The min and max stop the step at the target, so the value never swings around it: from 0.46
    // toward 0.47 by 0.025 gives 0.47.
    return value < target ? std::min(target, value + by) : std::max(target, value - by);
}

// While it lives, pictures and emitters are looked up with the season's suffix first (a
// winter level shows "pine_tree_02_winter" where there is one); it puts back what it found.
class SeasonalPictures {
public:
    // The old value is kept rather than assumed false, so one of these may live inside another and
    // the outer one's setting survives.
    SeasonalPictures() : previous_(gTrySeasonImages) { gTrySeasonImages = true; }
    ~SeasonalPictures() { gTrySeasonImages = previous_; }
    // A copy would put the flag back a second time, at the end of its own life.
    SeasonalPictures(const SeasonalPictures&) = delete;
    SeasonalPictures& operator=(const SeasonalPictures&) = delete;

private:
    bool previous_;
};

// A decimal number word; anything else (or a number that is not finite) reads as 0.
float ReadNumber(const std::string& word) {
    char* end = nullptr;
    // A leading number is enough: "12px" reads as 12. For "abc" the end pointer stays at the start
    // of the word, and a value too large for a float comes back infinite; both give 0.
    const float value = std::strtof(word.c_str(), &end);
    return end != word.c_str() && std::isfinite(value) ? value : 0.0f;
}
} // namespace

// The tuning entry is copied into settings_, so a later change of the table does not reach a
// producer already made.
CResourceProducer::CResourceProducer(const CLevelContext& level, const std::string& kind, float x, float y)
    : CResourceProducer(level, kind, x, y, SettingsOf(kind)) {}

// The kind's traits are looked up through GetKindName, which works because the base class is built
// before the members. The depth key and the queue icon point start at the position and stay there
// unless LoadLayout finds anchors for them.
CResourceProducer::CResourceProducer(const CLevelContext& level, const std::string& kind, float x, float y,
                                     const CResourceProducerSettings& settings)
    : CInteractionObj(x, y, kind), level_(&level), settings_(settings),
      traits_(&CKindTraits::Of(GetKindName())), sortY_(y), queueIconPoint_(x, y) {
    workLeft_ = settings_.interactionTime;
    regrowTimer_ = settings_.chargeTime;
    displayText = settings_.drawName;
    font_ = CFontSource::Get().GetGameFont(kHintFontSlot);
    pulse_.Init(0.3f, 0.0f);
}

CResourceProducer::CResourceProducer(const CLevelContext& level, Ruba::CDrawableObject& levelObject)
    : CResourceProducer(level, levelObject.GetName(), levelObject.GetCentre().x, levelObject.GetCentre().y) {
    // Only the pointer is kept here; whether the object takes hits is first touched by SetActive.
    levelObject_ = &levelObject;
}

// Defined here, where CBaseBoard is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete the scene.
CResourceProducer::~CResourceProducer() = default;

void CResourceProducer::SetActive(bool active) {
    // An inactive producer also skips Update, so its regrow time and its fades stand still until
    // it is active again.
    active_ = active;
    if (levelObject_)
        levelObject_->SetCollidable(active);
}

void CResourceProducer::LoadLayout(const CVector2& topLeft, const std::string& seasonSuffix) {
    // It points into the old scene, which is destroyed when layout_ is replaced below.
    snow_ = nullptr;
    // The kind name is the level object's name and goes into a path: only a plain folder
    // name is looked up; any other gets an empty scene.
    const std::string& kind = GetKindName();
    // Separators, colons and the two dot names are refused so that the path stays inside
    // data/resource_producers. A refused name still gets a layout_, with no objects loaded, so the
    // rest of this method needs no null test.
    const bool safeName =
        !kind.empty() && kind != "." && kind != ".." && kind.find_first_of("/\\:") == std::string::npos;
    const std::string path = safeName ? "data/resource_producers/" + kind + "/back.xml" : std::string();
    // The scene's pictures are the season's; the panels' icons drawn later are not.
    const SeasonalPictures seasonal;
    layout_ = std::make_unique<Ruba::CBaseBoard>(path, false);
    if (safeName)
        layout_->LoadObjects(path);
    // Object centres are relative to the scene, and this offset turns them into map points: top
    // left (400, 300) and centre (60, 90) give (460, 390).
    layoutOffset_ = topLeft;
    layout_->SetBoardOffset(topLeft.x, topLeft.y);
    layout_->SetDrawsAsWidget(false);
    if (Ruba::CDrawableObject* snow = layout_->FindDrawableByName("snow")) {
        if (CAnimation* animation = snow->GetAnimation()) {
            // Speed 0 holds the snow on its first look until SpawnLayoutEmitters lets it run. It
            // must not loop, or the animation would never end and the snow would never be removed.
            animation->SetSpeedFactor(0.0f);
            animation->SetLooped(false);
        }
        if (seasonSuffix == "_winter")
            snow_ = snow;
        else
            layout_->RemoveDrawable(snow, false);
    }
    struct Anchor {
        const char* name;
        CVector2* point;
    };
    // Starts from the present depth key, so a scene without y_sort_pos leaves sortY_ as it was.
    // Only the y of this point is used afterwards.
    CVector2 sortPoint(position.x, sortY_);
    for (const Anchor& anchor :
         {Anchor{"queue_marker", &queueIconPoint_}, Anchor{"info_panel_pos", &infoPanelPoint_},
          Anchor{"y_sort_pos", &sortPoint}}) {
        Ruba::CDrawableObject* object = layout_->FindDrawableByName(anchor.name);
        if (!object)
            continue;
        *anchor.point = topLeft + object->GetCentre();
        // The centre has to be read before the object is taken out of the scene.
        layout_->RemoveDrawable(object, false);
    }
    sortY_ = sortPoint.y;
    // Objects keep the names they have now, whatever picture they show later.
    for (Ruba::CDrawableObject* object : layout_->GetObjects())
        object->explicitName = object->GetName();
}

void CResourceProducer::FadeInLayout(float delay) {
    if (!layout_)
        return;
    layout_->SetBoardAlpha(0.0f);
    layout_->BeginShow(delay);
}

// The point passed in is ignored, since each emitter starts at its own object's place. The snow is
// handled before the board is tested, so it falls even when there is no board.
void CResourceProducer::SpawnLayoutEmitters(CSceneBoard* board, float, float) {
    if (snow_) {
        if (CAnimation* animation = snow_->GetAnimation())
            animation->SetSpeedFactor(1.0f);
        snow_->RemoveAfterAnimation();
        // The object removes itself once its animation ends, so the pointer must not be kept; it
        // also makes a second frame event leave the snow alone.
        snow_ = nullptr;
    }
    if (!board || !layout_)
        return;
    const SeasonalPictures seasonal;
    for (Ruba::CDrawableObject* object : layout_->GetObjects()) {
        if (!object->Emitter().IsEmitterObject())
            continue;
        const CVector2 at = layoutOffset_ + object->GetCentre();
        board->SpawnEmitter(at.x, at.y, object->GetName(), false, nullptr, true);
    }
}

void CResourceProducer::DrawProgressBar(Ruba::Graphics& graphics) {
    // The bar outlives the work: after the state changes it is still drawn until Update has
    // brought progressAlpha_ down to 0.
    if (state_ != kWorked && progressAlpha_ <= 0.0f)
        return;
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    // Tinting is switched on only for a bar that is partly transparent: an alpha of 0.5 becomes
    // 127. It is switched off again after drawing so that later images are not tinted.
    const bool faded = progressAlpha_ < 1.0f;
    graphics.SetColorizeImages(faded);
    if (faded)
        graphics.SetColor(
            Color(255, 255, 255, static_cast<int>(std::clamp(progressAlpha_, 0.0f, 1.0f) * 255.0f)));
    const CImageEntry back = CImageSource::Get().GetShownImage("images/hud/progress_full_hourglass");
    DrawProgressFrame(graphics, workerPoint_.x, workerPoint_.y, GetProgressFraction(), &back);
    graphics.SetColorizeImages(false);
}

float CResourceProducer::GetHighlightAlpha() const {
    // Hover alone adds up to 120. With a pulse value of 0.3 on top that makes 76.5 + 120 = 196.5,
    // and the sum is capped at 255.
    return std::min((pulse_.GetValue() + hoverHighlight_) * 255.0f, 255.0f);
}

IntRect CResourceProducer::GetLayoutRect() const {
    return layout_ ? layout_->GetBoardRect() : IntRect{};
}

bool CResourceProducer::HitTest(int x, int y) const {
    return active_ && layout_ && layout_->ContainsBoardPoint(x, y);
}

bool CResourceProducer::CanAcceptOrder(bool, bool, bool) {
    // Price, idleness and shortage play no part, as the work costs nothing. A producer that is
    // being worked takes no second order.
    return state_ == kReady;
}

bool CResourceProducer::DoWork(CPerson& person) {
    const WorkResult result = WorkFrame(person.GetProgressPanelPoint());
    if (result == WorkResult::kReleased)
        person.StartFright(frightSource.x, frightSource.y);
    // True tells the caller that this worker is finished, whatever the reason; only a release
    // frightens him.
    return result != WorkResult::kGoesOn;
}

CResourceProducer::WorkResult CResourceProducer::WorkFrame(const CVector2& workerPoint) {
    // Tested before everything else, so no items are dropped once the level's goals are done.
    if (level_->Progress().AreAllGoalsDone()) {
        state_ = kReady;
        return WorkResult::kLevelCompleted;
    }
    if (releaseRequested_) {
        // workLeft_ is not refilled here, so the next worker carries on: with 5 s of work and 2 s
        // left at the release, he needs only the 2 s and his bar starts at 0.6.
        state_ = kReady;
        releaseRequested_ = false;
        return WorkResult::kReleased;
    }
    // An emptied producer takes no more work: a worker that arrives late yields nothing and
    // simply stops; nothing frightened him.
    if (state_ == kEmpty)
        return WorkResult::kNothingLeft;
    // Set again on each working frame, because a yield and a release both put the state back to
    // ready.
    state_ = kWorked;
    workerPoint_ = workerPoint;
    const float speed = level_->Status().GetWorkSpeedFactor();
    // A speed that is not finite counts as 0. A NaN would otherwise stay in workLeft_, fail the
    // test below and give a yield at once. At speed 1.5 a step of 0.01 s takes off 0.015.
    workLeft_ -= (std::isfinite(speed) ? speed : 0.0f) * gUpdateStep;
    if (workLeft_ > 0.0f && !level_->Status().IsCheatFastWork())
        return WorkResult::kGoesOn;
    // Raised before the look is chosen, since ShowHitStage works out its picture from the new
    // count.
    ++yields_;
    SpawnBatch();
    workLeft_ = settings_.interactionTime;
    // With chargeAfterNUsings at 3, the first and second yields leave the producer ready and the
    // third empties it. With 1 or less, the first yield already empties it.
    if (yields_ < settings_.chargeAfterNUsings) {
        ShowHitStage();
        state_ = kReady;
    } else {
        // The count restarts here and not in GrowBack, so while the producer is empty GetYields
        // returns 0 and GetAmountLeft gives the full amount.
        yields_ = 0;
        state_ = kEmpty;
        ShowEmptied();
    }
    return WorkResult::kYielded;
}

void CResourceProducer::SpawnBatch() {
    const std::string source = GetKindName();
    for (int i = 1; i <= GetBatchCount(); ++i) {
        // Each item carries resourceCount, so a yield is worth the batch count times that, which
        // is the figure the yield panel shows. The drop point adds the kind's shift, this object's
        // own spawnShift and 50 px downwards: y 300 with shifts of -20 and 0 gives 330.
        level_->Resources().SpawnResource(settings_.spawnResourceShift.x + position.x + spawnShift.x,
                                          settings_.spawnResourceShift.y + position.y + 50.0f + spawnShift.y,
                                          settings_.resourceName, source, settings_.resourceCount, i, 0.0f);
    }
}

void CResourceProducer::ShowHitStage() {
    const std::string& kind = GetKindName();
    // Such kinds have no hit pictures; the test also keeps the division below from dividing by
    // zero.
    if (traits_->yieldsPerHitStage <= 0)
        return;
    // Whole-number division: with 2 yields per stage, yield 1 gives stage 1, yields 2 and 3 give
    // stage 2 and yield 4 gives stage 3, so the suffixes run "_01", "_02", "_02", "_03".
    const int stage = yields_ / traits_->yieldsPerHitStage + 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_0%i", stage);
    const std::string image = kind + suffix;
    const SeasonalPictures seasonal;
    Ruba::CDrawableObject* main = MainObject();
    if (main == nullptr)
        return;
    // A kind whose stages are pictured only in part keeps its last picture rather than show the
    // catalogue's stand-in for a stage it has none of; its pictures are looked for in its own
    // folder, wherever the scene placed the producer's picture.
    if (const char* folder = traits_->hitStagesPicturedIn)
        if (CImageSource::Get().GetImage(std::string(folder) + image, false, false, false).image == nullptr)
            return;
    main->ChangeImage(image, 0.0f, false, false);
}

Ruba::CDrawableObject* CResourceProducer::MainObject() const {
    return layout_ ? layout_->FindDrawableByName(GetKindName()) : nullptr;
}

bool CResourceProducer::ImageBesideExists(const Ruba::CDrawableObject& object,
                                          const std::string& name) const {
    const std::string& path = object.GetImagePath();
    // The folder keeps its closing slash: "images/trees/oak" gives "images/trees/". A path without
    // a slash gives no folder, and the name is looked up alone.
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return CImageSource::Get().GetImage(folder + name, false, false, false).image != nullptr;
}

void CResourceProducer::ShowEmptied() {
    // The trees fall, the bush fades out, the winter bush shows its bare picture and other
    // kinds switch every picture to its "_empty" variant.
    using Emptied = CKindTraits::Emptied;
    if (!layout_)
        return;
    const SeasonalPictures seasonal;
    const std::string& kind = GetKindName();
    Ruba::CDrawableObject* main = MainObject();
    switch (traits_->emptied) {
    case Emptied::kFalls:
        // For a kind "oak" this is data/animations/resources/oak/oak_falling.anm.
        if (main)
            main->Changes().Queue(false, "data/animations/resources/" + kind + "/" + kind + "_falling.anm",
                                  0.0f, false);
        if (traits_->shadowFadesWhenEmptied)
            if (Ruba::CDrawableObject* shadow = layout_->FindDrawableByName(kind + "_shadow"))
                shadow->Fade().StartOut(2.5f, 0.0f);
        break;
    case Emptied::kFadesOut:
        if (main)
            main->Fade().StartOut(6.0f, 0.0f);
        break;
    case Emptied::kBarePicture:
        if (main)
            main->ChangeImage(kind + "_empty", 0.0f, false, false);
        break;
    case Emptied::kEmptyPictures:
        for (Ruba::CDrawableObject* object : layout_->GetObjects()) {
            // The name was fixed by LoadLayout, so this is built from the loaded name and not from
            // a later picture. An object with no "_empty" image beside its own keeps the picture
            // it has.
            const std::string empty = object->GetName() + "_empty";
            if (ImageBesideExists(*object, empty))
                object->ChangeImage(empty, 0.0f, false, false);
        }
        break;
    }
}

void CResourceProducer::GrowBack() {
    state_ = kReady;
    // Filled up for the next time it is emptied. yields_ and workLeft_ need nothing here, as
    // WorkFrame reset both at the last yield.
    regrowTimer_ = settings_.chargeTime;
    const std::string& kind = GetKindName();
    // A bush that grows back is heard and shows its berries bursting out, scene or not.
    using Regrowth = CKindTraits::Regrowth;
    if (traits_->regrowth == Regrowth::kBursts) {
        CSoundPlayer::Get().PlayOnce("sounds/berries");
        level_->Scene().SpawnEffect("berries", position.x, position.y);
    }
    if (!layout_)
        return;
    // The full look comes back in the season's pictures, as the scene was loaded: a winter
    // producer must not grow back in its summer picture.
    const SeasonalPictures seasonal;
    Ruba::CDrawableObject* main = MainObject();
    if (traits_->regrowth == Regrowth::kFadesIn) {
        if (main) {
            // The full picture replaces the last hit stage and the animation is dropped before the
            // fade starts, so the object does not come back in its harvested look.
            main->ChangeImage(kind, 0.0f, false, false);
            main->DeleteAnimation();
            main->Fade().StartIn(6.0f, 0.0f, true);
        }
    } else if (traits_->regrowth == Regrowth::kBursts) {
        if (main) {
            main->Revive();
            main->Fade().StartIn(6.0f, 0.0f, true);
        }
    } else {
        // Every object shows its own picture again (the names were fixed when the scene loaded).
        for (Ruba::CDrawableObject* object : layout_->GetObjects())
            object->ChangeImage(object->GetName(), 0.0f, false, false);
    }
}

void CResourceProducer::Update() {
    if (!active_)
        return;
    const bool isHovered = level_->Orders().GetHoveredObject() == this;
    hovered = isHovered;
    // Moves by 3 per second, so the bar takes about a third of a second to appear or to go.
    progressAlpha_ =
        std::clamp(progressAlpha_ + (state_ == kWorked ? 3.0f : -3.0f) * gUpdateStep, 0.0f, 1.0f);
    if (layout_)
        layout_->Update();
    pulse_.Update();
    const float highlightTarget = isHovered && state_ != kEmpty ? 120.0f / 255.0f : 0.0f;
    hoverHighlight_ = Toward(hoverHighlight_, highlightTarget, 2.5f * gUpdateStep);
    // A negative chargeTime means that the producer stays empty for good; 0 lets it grow back at
    // the next update.
    if (state_ == kEmpty && settings_.chargeTime >= 0.0f) {
        regrowTimer_ -= gUpdateStep;
        if (regrowTimer_ <= 0.0f)
            GrowBack();
    }
    // The two panels give way to each other: while order feedback is shown the hover panel fades
    // out, even under the pointer.
    if (feedbackActive_) {
        feedbackTimer_ += gUpdateStep;
        hoverPanelAlpha_ -= 2.0f * gUpdateStep;
        feedbackPanelAlpha_ += 2.0f * gUpdateStep;
        // After 2.5 s the feedback still stays until the pointer leaves. ShowOrderFeedback only
        // sets the flag, so another order during this time does not restart the timer.
        if (feedbackTimer_ > 2.5f && !isHovered)
            feedbackActive_ = false;
    } else {
        feedbackPanelAlpha_ -= 2.0f * gUpdateStep;
        feedbackTimer_ = 0.0f;
        hoverPanelAlpha_ += (isHovered && state_ != kEmpty ? 2.0f : -2.0f) * gUpdateStep;
    }
    // The range below 0 works as a delay. After half a second without hover the value rests at -1,
    // and at 2 per second the pointer must then stay half a second before the panel starts to show
    // and another half before it is solid. The feedback panel stops at 0 and so shows at once.
    hoverPanelAlpha_ = std::clamp(hoverPanelAlpha_, -1.0f, 1.0f);
    feedbackPanelAlpha_ = std::clamp(feedbackPanelAlpha_, 0.0f, 1.0f);
}

void CResourceProducer::PulseIfKind(const std::string& resourceName) {
    if (state_ != kEmpty && settings_.resourceName == resourceName)
        pulse_.SetPulseCount(3);
}

// Both the drop and the panel figures use this count, so the limit applies to them alike.
int CResourceProducer::GetBatchCount() const {
    return std::clamp(settings_.spawnResourceBatchCount, 0, kMostItemsPerYield);
}

int CResourceProducer::GetAmountPerYield() const {
    return ClampedProduct(1, GetBatchCount(), settings_.resourceCount);
}

int CResourceProducer::GetAmountLeft() const {
    // With 3 yields, 1 of them used, a batch of 4 and 5 in each item, 2 x 4 x 5 = 40 are left.
    return ClampedProduct(std::max(settings_.chargeAfterNUsings - yields_, 0), GetBatchCount(),
                          settings_.resourceCount);
}

CVector2 CResourceProducer::PanelPosition(int width, int rows) const {
    const float half = static_cast<float>(width) / 2.0f;
    // A width of 200 at position (500, 400) gives (385, 300). The row count matters only with an
    // anchor, where the panel is centred on it vertically; an anchor at exactly (0, 0) counts as
    // none.
    CVector2 at(position.x - half - 15.0f, position.y - 100.0f);
    if (infoPanelPoint_.x != 0.0f || infoPanelPoint_.y != 0.0f)
        at = CVector2(infoPanelPoint_.x - half - 15.0f,
                      infoPanelPoint_.y - static_cast<float>(GetInfoPanelHeight(rows)) / 2.0f);
    const int screenWidth = CScreenInfo::Get().GetWidth();
    // On a screen 1024 wide, a panel of 200 that would pass x = 1000 is put at 785, which leaves
    // 15 px more than the limit asks for.
    if (at.x + static_cast<float>(width) > static_cast<float>(screenWidth - 24))
        at.x = static_cast<float>(screenWidth - 24 - width - 15);
    else if (at.x < 5.0f)
        at.x = 5.0f;
    at.y = std::max(at.y, 10.0f);
    return at;
}

void CResourceProducer::DrawInfoPanel(Ruba::Graphics& graphics) {
    if (feedbackPanelAlpha_ <= 0.0f)
        return;
    const PanelLine line{CTextSource::Get().GetGameText(105), {{Icon("images/buildings/worker_icon"), u"1"}}};
    // Here the name is measured too, so a long one widens the panel. The two rows given to
    // PanelPosition are the name and the single line.
    const int width = std::max(Width(font_, displayText), line.Measure(font_) + 10);
    DrawLinesPanel(graphics, font_, feedbackPanelAlpha_, PanelPosition(width, 2), width, displayText, {line});
}

void CResourceProducer::DrawYieldPanel(Ruba::Graphics& graphics) {
    if (hoverPanelAlpha_ <= 0.0f)
        return;
    CTextSource& texts = CTextSource::Get();
    const CImageEntry resource = ResourceIcon(settings_.resourceName);
    const std::vector<PanelLine> lines = {
        {texts.GetGameText(102), {{Icon("images/buildings/worker_icon"), u"1"}}},
        {texts.GetGameText(103), {{resource, Number(GetAmountPerYield())}}},
        {texts.GetGameText(112), {{resource, Number(GetAmountLeft())}}},
    };
    // As wide as its three rows of figures: the name above them is not measured.
    const int width =
        std::max({lines[0].Measure(font_) + 10, lines[1].Measure(font_), lines[2].Measure(font_)});
    DrawLinesPanel(graphics, font_, hoverPanelAlpha_, PanelPosition(width, 4), width, displayText, lines);
}

float CResourceProducer::GetProgressFraction() const {
    // Once the work stops the bar shows full while it fades out, even if the worker was released
    // halfway.
    if (state_ != kWorked)
        return 1.0f;
    // Written as a negated test so that a NaN is caught along with 0 and negative times, before
    // the division below.
    if (!(settings_.interactionTime > 0.0f))
        return 1.0f;
    // With 5 s of work and 2 s left this gives 0.6.
    return std::clamp(1.0f - workLeft_ / settings_.interactionTime, 0.0f, 1.0f);
}

std::string CResourceProducer::GetInteractionName() {
    return settings_.interactionAnimName;
}

void CResourceProducer::DrawQueueIcon(Ruba::Graphics& graphics) {
    const CImageEntry icon = CImageSource::Get().GetShownImage("images/hud/queue_marker");
    if (!icon.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(icon.image, identity, queueIconPoint_.x + gSceneShiftX,
                                  queueIconPoint_.y + gSceneShiftY);
}

void CResourceProducer::RequestRelease(bool release) {
    // The request is only noted; the next WorkFrame acts on it. Passing false does not withdraw an
    // earlier request, and a request made while nobody works is dropped.
    if (release && state_ == kWorked)
        releaseRequested_ = true;
}

CInteractionObjKind CResourceProducer::GetObjectKind() {
    return kObjectResourceProducer;
}

int CResourceProducer::GetCursorType() {
    return state_ == kEmpty ? kCursorPointer : settings_.cursorType;
}

bool CResourceProducer::CanBeRobberTarget(bool ignoreIdle) {
    // A call with ignoreIdle set is turned down whatever the state, and an empty producer is no
    // target either.
    return active_ && !ignoreIdle && settings_.canBeRobberTarget && (state_ == kReady || state_ == kWorked);
}

void CResourceProducer::BindWayPoints() {
    // The path objects of the scene only mark where a worker may stand: they are taken out
    // once, and their centres (on the map) are kept for any later binding.
    if (layout_) {
        // Collected first and removed in a second loop, because removing an object changes the
        // list that the first loop walks through.
        std::vector<Ruba::CDrawableObject*> taken;
        for (Ruba::CDrawableObject* object : layout_->GetObjects())
            if (object->isWayPointObject) {
                pathCentres_.push_back(layoutOffset_ + object->GetCentre());
                taken.push_back(object);
            }
        for (Ruba::CDrawableObject* object : taken)
            layout_->RemoveDrawable(object, false);
    }
    // Emptied so that binding again does not add to the old points. By then the path objects are
    // gone from the scene, and pathCentres_ is what supplies the places.
    workPoints.clear();
    useWayPoints.clear();
    BindToNearestWayPoint(pathCentres_, level_->WayGraphs());
}

void CResourceProducer::Draw(Ruba::Graphics& graphics) {
    if (!active_ || !layout_)
        return;
    // Handed to every object just before drawing, so the look follows this frame's pulse and
    // hover.
    const float highlight = GetHighlightAlpha();
    for (Ruba::CDrawableObject* object : layout_->GetObjects())
        object->Highlight().SetAlpha(highlight);
    layout_->Draw(graphics);
    level_->Orders().DrawOrderIndicator(graphics, this);
}

void CResourceProducer::DrawSortPosition(Ruba::Graphics& graphics) {
    const int x = static_cast<int>(position.x);
    const int depth = static_cast<int>(sortY_);
    graphics.DrawLine(x - 3, depth, x + 3, depth);
}

void CResourceProducer::DrawLayoutBounds(Ruba::Graphics& graphics) {
    if (layout_)
        graphics.FillRectR(layout_->GetBoardRect());
}

void CResourceProducer::ReadPropertyWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    for (size_t i = 0; i < words.size(); ++i) {
        // The word counts only with both numbers after it; cut short at the end of the text, it is
        // passed over. "spawn_resource_unical_shift 10 -5 marker oak" sets the shift to (10, -5)
        // and the marker name to "oak".
        if (words[i] == "spawn_resource_unical_shift" && i + 2 < words.size()) {
            spawnShift = CVector2(ReadNumber(words[i + 1]), ReadNumber(words[i + 2]));
            // Together with the loop's own step this skips the arguments, so that they are not
            // read as keywords themselves.
            i += 2;
        } else if (words[i] == "marker" && i + 1 < words.size()) {
            SetMarkerName(words[i + 1]);
            ++i;
        }
    }
}
