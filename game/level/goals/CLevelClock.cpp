/*
 * Sums play time in hard mode and measures it against three limits, which decide both the medals
 * that drop and the stars of a win. SetGoldTime derives the silver and bronze limits from the gold
 * one; until it is called the default limits hold. Update advances the time first and tests the
 * limits after, and a flag per medal keeps each drop to a single time. The stars are worked out
 * from the time alone, not from those flags. The fades and the frost are separate state that only
 * the drawing and the getters read, so they change neither time nor medals.
 */
#include "game/level/goals/CLevelClock.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/level/goals/CClockMedals.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/profile/CLevelTutorials.h"
#include "game/world/roles/CLevelStatus.h"

namespace {

// Level 0's clock runs at a tenth of the time and stops a second past the gold time.
constexpr float kSlowClockRate = 0.1f;
constexpr float kSlowClockPastGold = 1.0f;
constexpr float kFadeRate = 2.0f;
constexpr const char* kLoseStarFlag = "tutorial_lose_star_shown";
constexpr const char* kLoseStarDialog = "data/game_dialogs/tutorial_lose_star.xml";
constexpr const char* kMedalSound = "sounds/medal_drop";

// Far beyond any tuning: a silver or bronze time a million times the gold time. Up to it a
// multiplier is taken as written, below 1 or negative too; past it, or not a number at all, it
// would make the times infinite, and takes its default.
constexpr float kMaxTimeMultiplier = 1.0e6f;

float CheckedMultiplier(float value, float fallback) {
    return std::isfinite(value) && std::fabs(value) <= kMaxTimeMultiplier ? value : fallback;
}

// Rows of an image that show for a part of it: odd counts above 1 are made even.
int ShownRows(int height, float part) {
    // The cast drops the fraction before the evening: 75 rows at a part of 0.5 give 37.5, then 37,
    // then 36. A single row stays, so a thin remainder still shows.
    int rows = static_cast<int>(static_cast<float>(height) * std::clamp(part, 0.0f, 1.0f));
    if (rows > 1 && rows % 2 != 0)
        --rows;
    return rows;
}

} // namespace

CLevelClock::CLevelClock(CLevelStatus& status, CLevelProfile& profile, CClockMedals& medals,
                         CLevelTutorials& tutorials)
    : status_(status), profile_(profile), medals_(medals), tutorials_(tutorials),
      panelBack_(CImageSource::Get().GetShownImage("images/hud/time_panel_back")),
      panel_(CImageSource::Get().GetShownImage("images/hud/time_panel")),
      panelOver_(CImageSource::Get().GetShownImage("images/hud/time_panel_over")),
      stick_(CImageSource::Get().GetShownImage("images/hud/time_stick")),
      frost_(CImageSource::Get().GetShownImage("images/hud/frost")) {
    // Starting at 0 keeps the panel from showing at full strength and fading away when a level
    // opens without hard mode.
    if (!profile_.IsHardMode()) {
        timePanelAlpha_ = 0.0f;
        medalAlpha_ = 0.0f;
    }
}

void CLevelClock::SetGoldTime(float goldTime, float silverMultiplier, float bronzeMultiplier) {
    // std::clamp hands back a value that is not a number unchanged, so that case is caught first.
    // With gold at most 100000 and a multiplier at most a million, the products stay finite.
    goldTime_ = std::isnan(goldTime) ? 0.0f : std::clamp(goldTime, 0.0f, kMaxGoldTime);
    silverTime_ = goldTime_ * CheckedMultiplier(silverMultiplier, kDefaultSilverMultiplier);
    bronzeTime_ = goldTime_ * CheckedMultiplier(bronzeMultiplier, kDefaultBronzeMultiplier);
}

// An index outside 0..2 reads as not dropped.
bool CLevelClock::IsMedalDropped(int index) const {
    return index >= 0 && index < kMedalCount && dropped_[static_cast<size_t>(index)];
}

void CLevelClock::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddFloat(playTime_);
    hasher.AddBool(frozen_);
    for (const bool dropped : dropped_)
        hasher.AddBool(dropped);
}

void CLevelClock::Update() {
    // Freezing or leaving hard mode stops only the sum; the limits below are still tested against
    // the time reached so far.
    if (!frozen_ && profile_.IsHardMode()) {
        if (status_.GetLevelId() != 0) {
            playTime_ += gUpdateStep;
        } else {
            playTime_ += gUpdateStep * kSlowClockRate;
            // With a gold time of 120 the sum stops at 121, after ten times as much play. That is
            // enough to drop the gold medal, but short of a silver time of 156.
            if (playTime_ >= goldTime_ + kSlowClockPastGold)
                playTime_ = goldTime_ + kSlowClockPastGold;
        }
    }
    const float playTime = playTime_;
    // The strict comparison matches the "at most" in ComputeStars: a time exactly on the limit
    // keeps both the medal and its stars.
    if (playTime > goldTime_ && !dropped_[0]) {
        dropped_[0] = true;
        medals_.DropMedal(0);
        CSoundPlayer::Get().PlayOnce(kMedalSound);
        // Gold is handled here rather than in DropMedal because its loss alone can queue the
        // tutorial. The dropped flag also keeps the tutorial from being queued again in this
        // level, whether or not the profile flag has been set by then.
        if (profile_.HasProfile() && status_.GetLevelId() != 0 && !profile_.IsProfileFlagSet(kLoseStarFlag)) {
            tutorials_.QueueTutorial(kLoseStarDialog, kLoseStarFlag, false, {});
        }
    }
    if (playTime > silverTime_ && !dropped_[1])
        DropMedal(1);
    if (playTime > bronzeTime_ && !dropped_[2])
        DropMedal(2);
}

// The caller has already tested the limit and the flag. The index is used as it comes, so it must
// be 0..2.
void CLevelClock::DropMedal(int index) {
    dropped_[static_cast<size_t>(index)] = true;
    CSoundPlayer::Get().PlayOnce(kMedalSound);
    medals_.DropMedal(index);
}

// The first limit that holds decides. With limits of 100, 130 and 160, a time of 125 earns 2
// stars, 150 earns 1 and 161 none. Should a multiplier below 1 put silver under gold, a time
// within gold still earns 3.
int CLevelClock::ComputeStars() const {
    const float playTime = GetPlayTime();
    if (playTime <= goldTime_)
        return 3;
    if (playTime <= silverTime_)
        return 2;
    if (playTime <= bronzeTime_)
        return 1;
    return 0;
}

void CLevelClock::UpdateFades(bool resultDialogShown) {
    // At a rate of 2 a full fade takes half a second of update steps.
    const float step = kFadeRate * gUpdateStep;
    if (profile_.IsHardMode()) {
        timePanelAlpha_ += step;
        medalAlpha_ += step;
    } else {
        timePanelAlpha_ -= step;
        medalAlpha_ += resultDialogShown ? step : -step;
    }
    // Besides bounding the values, the clamp makes a finished fade land on exactly 1 or 0, which
    // DrawTimePanel compares against.
    timePanelAlpha_ = std::clamp(timePanelAlpha_, 0.0f, 1.0f);
    medalAlpha_ = std::clamp(medalAlpha_, 0.0f, 1.0f);
}

void CLevelClock::SetFrost(float ratio, float alpha) {
    // Bounded here because the drawing turns the ratio into image rows and the alpha into a colour
    // value of 0..255.
    frostRatio_ = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
    frostAlpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CLevelClock::DrawTimePanel(Ruba::Graphics& graphics) {
    const Color white(255, 255, 255);
    if (timePanelAlpha_ == 1.0f) {
        graphics.SetColor(white);
        graphics.SetColorizeImages(false);
    } else {
        graphics.SetColor(Color(255, 255, 255, static_cast<int>(timePanelAlpha_ * 255.0f)));
        graphics.SetColorizeImages(true);
    }
    if (timePanelAlpha_ > 0.0f) {
        DrawEntryAt(graphics, panelBack_, 0, 407);
        const IntRect clockRect = GetEntryRect(panel_);
        const int height = clockRect.height;
        // A bronze time of 0, which a gold time of 0 gives, counts as all used: the clock is drawn
        // empty and nothing is divided by zero.
        const float used = bronzeTime_ > 0.0f ? std::min(GetPlayTime() / bronzeTime_, 1.0f) : 1.0f;
        // The lowest rows are drawn with their bottom edge fixed at 434 + height. With a height of
        // 200 and half the bronze time gone, 100 rows remain, drawn from y 534.
        const int rows = ShownRows(height, 1.0f - used);
        if (rows > 0 && panel_.image != nullptr)
            graphics.DrawImagePartAt(
                panel_.image, 4, 434 + height - rows,
                IntRect(clockRect.x, clockRect.y + height - rows, clockRect.width, rows));
        DrawEntryAt(graphics, panelOver_, -5, 415);
        const int halfStick = GetEntryRect(stick_).height / 2;
        for (const float limit : {goldTime_, silverTime_}) {
            // Where the file's times put a mark, on the clock or off it: the multipliers are
            // bounded, so the place stays far inside an int.
            const float part = bronzeTime_ > 0.0f ? limit / bronzeTime_ : 0.0f;
            // 412 + 22 is the 434 where the clock's image begins, so the clock's emptying edge
            // reaches a mark's middle just as its time runs out. Bronze needs no mark, as its
            // place is the clock's bottom.
            const int y = static_cast<int>(static_cast<float>(height) * part + 412.0f + 22.0f) - halfStick;
            DrawEntryAt(graphics, stick_, -2, y);
        }
        if (frostRatio_ > 0.0f && frostAlpha_ > 0.0f && frost_.image != nullptr) {
            // The frost fades along with the panel: 0.5 of each gives an alpha of 63. At full
            // frost opacity the product would equal the panel's own alpha, so no new colour is
            // set.
            if (frostAlpha_ != 1.0f) {
                graphics.SetColorizeImages(true);
                graphics.SetColor(
                    Color(255, 255, 255, static_cast<int>(frostAlpha_ * 255.0f * timePanelAlpha_)));
            }
            const IntRect frostRect = GetEntryRect(frost_);
            // The frost grows upwards: its bottom edge stays at 412 plus its height while more
            // rows show above it.
            const int frostRows = ShownRows(frostRect.height, frostRatio_);
            if (frostRows > 0)
                graphics.DrawImageRect(
                    frost_.image,
                    IntRect(-11, 412 + frostRect.height - frostRows, frostRect.width, frostRows),
                    IntRect(frostRect.x, frostRect.y + frostRect.height - frostRows, frostRect.width,
                            frostRows));
        }
    }
    // Done even when the panel is hidden, since the colour set at the top is then fully
    // transparent and would carry over to whatever is drawn next.
    graphics.SetColor(white);
    graphics.SetColorizeImages(false);
}
