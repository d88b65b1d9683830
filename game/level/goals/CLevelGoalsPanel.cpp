// The task panel: layout, one update of its animation, clicks and drawing.
#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/level/goals/CGoalBuildings.h"
#include "game/level/goals/CGoalPersons.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/stage/CLevelStage.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CResourceHighlights.h"

namespace {

// Room of an entry beside its text: the check box and the gap to the next entry.
constexpr float kEntryGap = 45.0f;
// An entry wraps when its text and this much would pass the board's width less kRightMargin.
constexpr float kWrapSlack = 30.0f;
// On a board 1024 pixels wide this puts the wrap limit of GetTaskPanelPosition at 944.
constexpr float kRightMargin = 80.0f;
// Letters per second of the hover wave, and where it restarts and stops.
constexpr float kWaveSpeed = 20.0f;
// Must stay above LevelGoal::kNoWave (-10): UpdateEntry reads a position at or below that as no
// wave, so a lower start would be set again at every update of a hover and the wave would not
// advance.
constexpr float kWaveRestart = -9.0f;
// Pixels per second of the slide and of the crossing line.
constexpr float kSlideSpeed = 300.0f;
constexpr float kLineSpeed = 250.0f;
// Per second: the cross delay and the check fade take half a second each.
constexpr float kCrossRate = 2.0f;
// A click counts only this long after the last one on the same entry.
constexpr float kClickPause = 1.0f;
constexpr int kHighlightSwings = 3;

// The right and bottom edges lie outside, so a rectangle of width or height 0 holds no point.
bool Inside(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// The clamp turns the negative alpha of an entry that is still waiting to appear into 0. The
// fraction is cut: 0.5 gives 127.
int Opacity(float factor) {
    return static_cast<int>(255.0f * std::clamp(factor, 0.0f, 1.0f));
}

} // namespace

// The position is the baseline of the text, so the rectangle reaches 14 pixels above it and 10
// below. An entry at (5, 737) with a text width of 200 takes x 15 to 224 and y 723 to 746.
IntRect CLevelGoals::HitRectAt(const CVector2& position, int textWidth) {
    return IntRect(static_cast<int>(position.x) + 10, static_cast<int>(position.y) - 14, textWidth + 10, 24);
}

// Walks the row from its start, adding the room of each entry before this one and wrapping when
// the next would not fit. With a board of 1024 and widths of 400 and 480, the second entry would
// start at 5 + 400 + 45 = 450; 450 + 480 + 30 = 960 passes 944, so it goes to (5, 760).
CVector2 CLevelGoals::GetTaskPanelPosition(int index) {
    float x = kPanelLeft;
    float y = kPanelBaseline;
    if (index < 0 || index >= static_cast<int>(goals_.size()))
        return CVector2(x, y);
    const float wrapAt = static_cast<float>(level_.stage.GetBoardWidth()) - kRightMargin;
    for (int i = 0; i < index; ++i) {
        LevelGoal& goal = goals_[static_cast<size_t>(i)];
        const int width = MeasuredWidth(goal);
        // An enabled entry keeps its room while its alpha is still 0 or below, so the others do
        // not jump when it appears. One that was done and has faded out takes none, which closes
        // the gap.
        if (goal.alpha > 0.0f || (goal.enabled && !(goal.done && goal.fullyShown)))
            x += static_cast<float>(width) + kEntryGap;
        // The entry after i always exists here, because i stays below index and index was checked
        // against the list.
        const int nextWidth = MeasuredWidth(goals_[static_cast<size_t>(i) + 1]);
        if (x + static_cast<float>(nextWidth) + kWrapSlack > wrapAt) {
            x = kPanelLeft;
            y += kLineSpacing;
        }
    }
    return CVector2(x, y);
}

void CLevelGoals::LayOutPanel() {
    for (size_t i = 0; i < goals_.size(); ++i)
        goals_[i].targetPosition = GetTaskPanelPosition(static_cast<int>(i));
}

// The crossing lines come after all entries, so an effect that ends its flight in UpdateEntry lets
// its line start counting in the same update.
void CLevelGoals::UpdateTaskPanel(int mouseX, int mouseY) {
    for (size_t i = 0; i < goals_.size(); ++i)
        UpdateEntry(i, mouseX, mouseY);
    for (LevelGoal& goal : goals_)
        if (goal.done && goal.enabled && goal.effectPhase != LevelGoal::kEffectFlying)
            UpdateCrossing(goal);
}

void CLevelGoals::UpdateEntry(size_t index, int mouseX, int mouseY) {
    LevelGoal& goal = goals_[index];
    goal.clickCooldown += gUpdateStep;

    const bool hovered = goal.alpha >= 1.0f && Inside(goal.hitRect, mouseX, mouseY);
    goal.hoverTime = hovered ? goal.hoverTime + gUpdateStep : 0.0f;

    // A running wave goes on to its end after the mouse has left, and starts over only if the
    // entry is still hovered then. For 20 letters it runs from -9 to 30, about 2 s.
    if (goal.wavePosition > LevelGoal::kNoWave) {
        goal.wavePosition += kWaveSpeed * gUpdateStep;
        if (goal.wavePosition > static_cast<float>(goal.shownText.size()) + 10.0f)
            goal.wavePosition = hovered ? kWaveRestart : LevelGoal::kNoWave;
    } else if (hovered) {
        goal.wavePosition = kWaveRestart;
    }

    // An entry fades in fully even if its goal is done meanwhile; only then may the other branch
    // fade it out, after the line is complete and the box checked. From alpha 0 the fade in takes
    // 1 s, from -2.5 it takes 3.5 s.
    if (goal.enabled && !(goal.done && goal.fullyShown)) {
        goal.alpha = std::min(goal.alpha + gUpdateStep, 1.0f);
        if (goal.alpha >= 1.0f)
            goal.fullyShown = true;
    } else if (goal.done && (goal.fullyShown || !goal.enabled) && goal.lineLength >= goal.fullLineLength &&
               goal.checkFade >= 1.0f && !goal.removed) {
        goal.alpha = std::max(goal.alpha - gUpdateStep, 0.0f);
        if (goal.alpha <= 0.0f) {
            // Without this flag the branch would be taken again at every update, since alpha stays
            // 0, and the panel would be laid out each time.
            goal.removed = true;
            LayOutPanel();
        }
    }

    // The hit rectangle moves with the sliding entry, 3 pixels an update, so hover and clicks
    // follow what is on the screen.
    if (goal.position != goal.targetPosition) {
        MoveTowardsPoint(goal.position, goal.targetPosition.x, goal.targetPosition.y,
                         kSlideSpeed * gUpdateStep);
        goal.hitRect = HitRectAt(goal.position, MeasuredWidth(goal));
    }

    // The effect goes through one stage at a time, each waiting until it no longer moves: the
    // flight ends and the sweep along the text begins, then the emission is stopped, and the
    // object is freed once it reports that it is finished.
    if (CGoalEffect* effect = goal.completionEffect.get()) {
        effect->Update();
        if (effect->IsMoving())
            return;
        if (goal.effectPhase == LevelGoal::kEffectFlying) {
            goal.effectPhase = LevelGoal::kEffectSweeping;
            effect->SweepRight(goal.fullLineLength);
        } else if (effect->IsEmitting()) {
            effect->StopEmitting();
        } else if (effect->IsFinished()) {
            goal.completionEffect.reset();
        }
    }
}

// Runs in three steps: a delay of 0.5 s, the line at 2.5 pixels an update, then the check mark in
// 0.5 s. A text 230 pixels wide has a line of 250, so the whole takes about 2 s before UpdateEntry
// starts the fade out.
void CLevelGoals::UpdateCrossing(LevelGoal& goal) {
    goal.crossDelay = std::min(goal.crossDelay + kCrossRate * gUpdateStep, 1.0f);
    if (goal.crossDelay < 1.0f)
        return;
    if (!goal.crossSoundPlayed) {
        goal.crossSoundPlayed = true;
        CSoundPlayer::Get().PlayOnce("sounds/crossing_task");
    }
    MoveTowards(goal.lineLength, goal.fullLineLength, kLineSpeed * gUpdateStep);
    if (goal.lineLength >= goal.fullLineLength)
        goal.checkFade = std::min(goal.checkFade + kCrossRate * gUpdateStep, 1.0f);
}

// An entry clicked less than a second ago is passed over rather than taking the click, so the
// search goes on and may return false. The sound and the pause come before the highlighting and do
// not depend on whether it finds anything.
bool CLevelGoals::OnTaskClicked(int mouseX, int mouseY) {
    for (size_t i = 0; i < goals_.size(); ++i) {
        LevelGoal& goal = goals_[i];
        if (goal.done || !goal.enabled || goal.alpha < 1.0f || goal.clickCooldown < kClickPause ||
            !Inside(goal.hitRect, mouseX, mouseY))
            continue;
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        goal.clickCooldown = 0.0f;
        Highlight(i);
        return true;
    }
    return false;
}

void CLevelGoals::Highlight(size_t index) {
    const LevelGoal& goal = goals_[index];
    const int buildings = level_.buildings.GetBuildingCount();
    switch (goal.type) {
    case GoalType::kBuyWorkers:
        for (int i = 0; i < buildings; ++i)
            if (level_.buildings.DescribeBuilding(i).camp) {
                // Only the first camp in building order pulses.
                level_.buildings.PulseBuilding(i, kHighlightSwings);
                break;
            }
        break;
    case GoalType::kCollectResources:
        level_.highlights.HighlightResourceSources(goal.needName);
        break;
    case GoalType::kProduceFromBuilding:
        for (int i = 0; i < buildings; ++i) {
            const CGoalBuilding building = level_.buildings.DescribeBuilding(i);
            // A building that is not yet built is left out here, while the build goals below also
            // pulse unbuilt ones.
            if (building.active && building.built && building.typeName == goal.needName)
                level_.buildings.PulseBuilding(i, kHighlightSwings);
        }
        break;
    case GoalType::kFreeWorkers:
        level_.persons.PulseCutOffWorkers(kHighlightSwings);
        break;
    case GoalType::kBuildBuildings: {
        // The first goal of level 11 asks for the water barriers, which have a type of their
        // own on every other level.
        const bool barriers = level_.status.GetLevelId() == 11 && index == 0;
        for (int i = 0; i < buildings; ++i) {
            const CGoalBuilding building = level_.buildings.DescribeBuilding(i);
            if (building.active &&
                (barriers ? building.marker == "level_11_water_barrier" : building.typeName == goal.needName))
                level_.buildings.PulseBuilding(i, kHighlightSwings);
        }
        break;
    }
    case GoalType::kUnknown:
        break;
    }
}

void CLevelGoals::Draw(Ruba::Graphics& graphics) {
    for (const LevelGoal& goal : goals_)
        if (goal.enabled && goal.alpha > 0.0f)
            DrawEntry(graphics, goal);
    // DrawEntry leaves its own tint and opacity behind, so both are put back for whatever is drawn
    // next.
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255));
}

void CLevelGoals::DrawEntry(Ruba::Graphics& graphics, const LevelGoal& goal) {
    const int x = static_cast<int>(goal.position.x);
    const int y = static_cast<int>(goal.position.y);
    // The two boxes share the entry's opacity: at alpha 1 and a check fade of 0.25 the empty one
    // is drawn with 191 and the checked one with 63. A box whose share is 0 is skipped.
    const float checked = goal.alpha * goal.checkFade;
    graphics.SetColorizeImages(true);
    if (checked != 1.0f) {
        graphics.SetColor(Color(255, 255, 255, Opacity(goal.alpha * (1.0f - goal.checkFade))));
        DrawEntryAt(graphics, checkboxOff_, x, y - 19);
    }
    if (checked != 0.0f) {
        graphics.SetColor(Color(255, 255, 255, Opacity(checked)));
        DrawEntryAt(graphics, checkboxOn_, x, y - 19);
    }
    if (font_ != nullptr)
        font_->DrawString(graphics, x + 26, y, goal.shownText, Color(255, 255, 255, Opacity(goal.alpha)),
                          IntRect(), nullptr, nullptr, goal.wavePosition);
    if (goal.crossDelay <= 0.0f)
        return;
    // The line's opacity grows with the delay while its length is still 0; the length grows only
    // once the delay is full.
    const float lineAlpha = goal.alpha * goal.crossDelay;
    graphics.SetColorizeImages(lineAlpha != 1.0f);
    graphics.SetColor(Color(255, 255, 255, Opacity(lineAlpha)));
    DrawStrip3(graphics, static_cast<float>(x + 25), static_cast<float>(y - 5),
               static_cast<int>(goal.lineLength), lineLeft_, lineMiddle_, lineRight_);
}

void CLevelGoals::DrawEffects(Ruba::Graphics& graphics) {
    for (const LevelGoal& goal : goals_)
        if (goal.completionEffect)
            goal.completionEffect->Draw(graphics);
}
