#include "game/level/completion/CLevelCompletion.h"
#include "game/foundation/globals/GameGlobals.h"

#include <array>
#include <string>

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/dialogs/CLevelDialogs.h"
#include "game/level/goals/CLevelClock.h"
#include "game/level/hud/CLevelHud.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/stock/CLevelStock.h"
#include "game/world/board/CBoardMusic.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelStatus.h"

namespace {

constexpr int kLevelResultDialog = 0;
constexpr float kDefaultPause = 4.0f;
// The fireworks burn while the completion timer runs between these.
constexpr float kFireworksStart = 0.8f;
constexpr float kFireworksEnd = 10.0f;
constexpr int kVolleysPerGroup = 4;
constexpr float kVolleyGap = 0.25f;
constexpr float kGroupGap = 2.0f;
constexpr float kStarScaleStep = 0.1f;
constexpr float kStarMoveStep = 10.0f;

// A medal that turns into a star: its index in the level's medals (gold, silver, bronze), the
// star's target relative to the board's centre and its pause after the dialog's delay.
struct StarFlight {
    int medal;
    float dx;
    float y;
    float pause;
};
constexpr std::array<StarFlight, 3> kStarFlights = {{
    {2, -81.0f, 374.0f, 0.5f},
    {1, 2.0f, 289.0f, 0.8f},
    {0, 81.0f, 374.0f, 1.1f},
}};

} // namespace

CLevelCompletion::CLevelCompletion(CLevelStage& stage, CLevelProfile& profile, Level level)
    : stage_(stage), profile_(profile), level_(level) {}

void CLevelCompletion::Update() {
    // A dialog started by the last goal is always seen before the win.
    if (!level_.progress.AreAllGoalsDone() || level_.dialogs.Slot().Get() != nullptr)
        return;
    if (winShown_) {
        completionTimer_ += gUpdateStep;
        if (completionTimer_ > kFireworksStart && completionTimer_ < kFireworksEnd)
            fireworksTimer_ += gUpdateStep;
        if (fireworksTimer_ > volleyInterval_) {
            ++volleyCount_;
            if (volleyCount_ < kVolleysPerGroup) {
                volleyInterval_ = kVolleyGap;
            } else {
                volleyCount_ = 0;
                volleyInterval_ = kGroupGap;
            }
            fireworksTimer_ = 0.0f;
            FireVolley();
        }
    }
    // The placeholder profile has been named (or the player went on without): the tutorial
    // level's win, which the naming held back, is shown now, so that the level never stays
    // without its result and its way out.
    if (winAwaitsNaming_ && !winShown_) {
        CDialogHost* host = CDialogOpener::Get().GetDialogHost();
        if (host == nullptr || host->GetDialogCount() == 0) {
            winAwaitsNaming_ = false;
            ShowLevelWin(2.0f);
        }
    }
    if (completionStarted_) {
        // Another dialog took the closing dialog's place before its end: the closing words
        // come again, so that the win still follows them.
        if (closingOpened_ && !closingEnded_)
            level_.dialogs.StartDialog(level_.scripts.GetClosingDialog(), 0.0f);
        return;
    }
    completionStarted_ = true;
    CSoundPlayer::Get().PlayOnce("sounds/level_completed/level_completed_0000");
    CSoundPlayer::Get().PlayMusic("music/no_music.ogg");
    level_.music.ClearTracks();
    level_.stock.VanishItems();
    // The pause from the completion to the win; the longer ones also hold the fireworks back.
    const float longPause = level_.scripts.GetLongCompletionPause();
    const float pause = longPause > 0.0f ? longPause : kDefaultPause;
    if (longPause > 0.0f)
        completionTimer_ = -pause;
    if (const std::string closing = level_.scripts.GetClosingDialog(); !closing.empty()) {
        // The win follows the end of these words (EndLeadsToWin).
        closingOpened_ = true;
        level_.dialogs.StartDialog(closing, 0.0f);
        return;
    }
    // A pending dialog runs first; its end shows the win.
    if (!level_.dialogs.Slot().HasDelayed())
        ShowLevelWin(pause);
}

bool CLevelCompletion::EndLeadsToWin(const std::string& endedFile) {
    const std::string closing = level_.scripts.GetClosingDialog();
    if (closing.empty())
        return true;
    if (!closingOpened_ || endedFile != closing)
        return false;
    closingEnded_ = true;
    return true;
}

void CLevelCompletion::FireVolley() {
    CRandomSource& random = CRandomSource::Get();
    const int bursts = random.RecordedRandomInt(2) + 1;
    const float width = static_cast<float>(CScreenInfo::Get().GetWidth());
    for (int i = 0; i < bursts; ++i) {
        const float x = random.RecordedRandomFloat(width - 200.0f) + 100.0f;
        const float y = random.RecordedRandomFloat(568.0f) + 100.0f;
        const char* effect = random.RecordedRandomInt(100) > 50 ? "fireworks_red" : "fireworks_green";
        stage_.SpawnEffect(effect, x, y);
    }
    CSoundPlayer::Get().PlaySoundByName("sounds/win_fireworks/win_fireworks_0000", false, 100, 4);
}

void CLevelCompletion::ShowLevelWin(float delay) {
    if (winShown_)
        return;
    winShown_ = true;
    level_.population.DismissHostiles();
    const int stars = clock_ != nullptr ? clock_->ComputeStars() : 3;
    // A result dialog still open is not opened a second time.
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (host == nullptr || host->GetDialog(kLevelResultDialog) == nullptr)
        CDialogOpener::Get().ShowLevelWinDialog(level_.status.GetLevelId(), stars, delay);
    profile_.StoreLevelResult(level_.status.GetLevelId(), stars);
    StartStarFlights(delay);
}

void CLevelCompletion::StartStarFlights(float delay) {
    const float centre = static_cast<float>(stage_.GetBoardWidth()) / 2.0f;
    for (const StarFlight& flight : kStarFlights) {
        // Only a medal that still hangs turns into a star.
        Ruba::CDrawableObject* object = level_.hud.GetMedal(flight.medal);
        if (object == nullptr || level_.hud.IsMedalDropped(flight.medal) || !object->IsAlive())
            continue;
        const float startWidth = static_cast<float>(object->GetFrameWidth());
        object->ChangeImage("images/statistic/star", gUpdateStep, false, true);
        const CImageEntry star = CImageSource::Get().GetShownImage("images/statistic/star");
        const int starWidth = star.columns > 0 ? star.frameRect.width / star.columns : star.frameRect.width;
        if (starWidth > 0 && startWidth > 0.0f)
            object->SetUniformScale(startWidth / static_cast<float>(starWidth));
        object->ScaleTo(1.0f, 1.0f, kStarScaleStep, 0.0f);
        if (!profile_.IsHardMode())
            object->SetPosition(-10.0f - startWidth, object->GetPosition().y);
        object->Move().MoveTo(centre + flight.dx, flight.y, kStarMoveStep, 0.0f);
        object->AttachAnimation("data/animations/statistics/star.anm", false, true);
        // The pause only holds the star where it is: a medal still hanging stays in sight.
        const float wait = delay + flight.pause;
        object->pause.Set(wait);
        stage_.ScheduleSound("sounds/statistic/star_move", wait, 3);
    }
}
