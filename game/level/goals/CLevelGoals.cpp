// Reading, counting, completing and enabling the goals.
#include "game/level/goals/CLevelGoals.h"

#include "framework/fonts/ImageFont.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/TextFormat.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/level/goals/CGoalBuildings.h"
#include "game/level/goals/CGoalPersons.h"
#include "game/level/goals/CResourceTally.h"
#include "game/level/goals/ReadLevelGoal.h"
#include "game/level/stage/CLevelStage.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/persons/CPersonKind.h"
#include "game/world/roles/CWorldDialogs.h"

namespace {

// The new-task sound plays at most once in this many seconds.
constexpr float kNewTaskSoundPause = 2.0f;
// A finished goal's dialog starts this many seconds later.
constexpr float kGoalDialogDelay = 2.0f;
// The crossing line overshoots the text by this much.
constexpr float kLineOvershoot = 20.0f;

} // namespace

CLevelGoals::CLevelGoals(Level level)
    : level_(std::move(level)), font_(CFontSource::Get().GetGameFont(kHudFontSlot)),
      checkboxOff_(CImageSource::Get().GetShownImage("images/hud/checkbox_off")),
      checkboxOn_(CImageSource::Get().GetShownImage("images/hud/checkbox_on")),
      lineLeft_(CImageSource::Get().GetShownImage("images/hud/line_left")),
      lineMiddle_(CImageSource::Get().GetShownImage("images/hud/line_middle")),
      lineRight_(CImageSource::Get().GetShownImage("images/hud/line_right")) {}

CLevelGoals::~CLevelGoals() = default;

void CLevelGoals::RecountGoals(float x, float y, bool finishAll, int onlyIndex) {
    UpdateTaskProgress(x, y, finishAll, onlyIndex);
}

void CLevelGoals::ReadGoals(const CXmlNode& goalsElement) {
    for (int i = 0; i < goalsElement.GetChildCount() && static_cast<int>(goals_.size()) < kMaxLevelGoals;
         ++i) {
        goals_.push_back(ReadLevelGoal(*goalsElement.GetChild(i)));
        if (goals_.back().shownText.empty())
            goals_.back().shownText = goals_.back().text;
        // Placed before it is counted, so that the effect of a goal met at once flies to its
        // entry rather than to the screen's corner, and again after: with its numbers filled in
        // its width may move it to the next line.
        PlaceEntry(goals_.size() - 1);
        UpdateTaskProgress(0.0f, 0.0f, false, -1);
        PlaceEntry(goals_.size() - 1);
    }
}

void CLevelGoals::PlaceEntry(size_t index) {
    LevelGoal& goal = goals_[index];
    goal.position = GetTaskPanelPosition(static_cast<int>(index));
    goal.targetPosition = goal.position;
    goal.hitRect = HitRectAt(goal.position, MeasuredWidth(goal));
}

int CLevelGoals::CountBuiltBuildings(const std::string& name, int minimumLevel) {
    // A goal of bears counts the bears the persons can reach, not buildings.
    if (PersonKindFromName(name) == CPersonKind::kBear)
        return level_.persons.CountReachableBears();
    int count = 0;
    const int buildings = level_.buildings.GetBuildingCount();
    for (int i = 0; i < buildings; ++i) {
        const CGoalBuilding building = level_.buildings.DescribeBuilding(i);
        if (building.built && building.typeName == name &&
            (building.active || CBuildingKind::Of(building.typeName).researchPoint) &&
            building.level >= minimumLevel)
            ++count;
    }
    return count;
}

int CLevelGoals::CountProgress(const LevelGoal& goal) {
    switch (goal.type) {
    case GoalType::kBuildBuildings:
        return CountBuiltBuildings(goal.needName, goal.needUpgradeLevel);
    case GoalType::kCollectResources:
        return level_.resources.GetResourceCount(goal.needName);
    case GoalType::kBuyWorkers:
        return level_.persons.GetWorkerCount();
    case GoalType::kFreeWorkers:
        return level_.persons.GetFreedWorkerCount();
    case GoalType::kProduceFromBuilding:
        return level_.resources.GetProducedTotal(goal.needName);
    case GoalType::kUnknown:
        break;
    }
    return 0;
}

void CLevelGoals::UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) {
    if (allDone_)
        return;
    if (finishAll) {
        FinishAll();
        return;
    }
    // The list never grows while it is counted; a completion may recount other goals (the
    // goals it enables) before this pass goes on, so goals are reached by index.
    for (size_t i = 0; i < goals_.size(); ++i) {
        if (goals_[i].done || (onlyIndex != -1 && static_cast<size_t>(onlyIndex) != i))
            continue;
        goals_[i].progress = CountProgress(goals_[i]);
        const LevelGoal& goal = goals_[i];
        if (goal.type != GoalType::kUnknown && goal.enabled && goal.progress >= goal.needCount)
            Complete(i, x, y);
        FormatShownText(goals_[i]);
    }
    // Judged on the list as it stands after the pass, so that goals completed by the goals
    // they were enabled by count too, and the level is told only the first time.
    for (const LevelGoal& goal : goals_)
        if (!goal.done)
            return;
    if (allDone_)
        return;
    allDone_ = true;
    level_.dialogs.HideHintArrow();
}

void CLevelGoals::Complete(size_t index, float x, float y) {
    goals_[index].done = true;
    const std::vector<int> toEnable = goals_[index].goalsToEnable;
    for (size_t k = 0; k < toEnable.size(); ++k)
        ActivateTask(toEnable[k], false, k > 0);
    LevelGoal& goal = goals_[index];
    if (!goal.startDialog.empty())
        level_.dialogs.StartDialog(goal.startDialog, kGoalDialogDelay);
    if (goal.completionEffect)
        return;
    if (x == kNoPoint && y == kNoPoint) {
        goal.effectPhase = LevelGoal::kEffectSweeping;
        return;
    }
    if (level_.makeEffect)
        goal.completionEffect = level_.makeEffect(x, y, goal.position.x, goal.position.y);
    // Without an effect the entry goes straight on to its crossing line.
    goal.effectPhase = goal.completionEffect ? LevelGoal::kEffectFlying : LevelGoal::kEffectSweeping;
}

void CLevelGoals::FinishAll() {
    // The level is won as it stands: the goals keep what they were counted at and stay open on
    // the panel; only the level is told.
    allDone_ = true;
    level_.dialogs.HideHintArrow();
}

void CLevelGoals::ActivateTask(int goalId, bool resetAlpha, bool layOut) {
    // The sound announces the asking, whichever goal it names.
    if (boardClock_ > kNewTaskSoundPause) {
        boardClock_ = 0.0f;
        CSoundPlayer::Get().PlayOnce("sounds/new_task");
    }
    // An id of 0 or below names no goal and recounts them all; one past the list recounts none.
    if (goalId < 1) {
        UpdateTaskProgress(kNoPoint, kNoPoint, false, -1);
        return;
    }
    if (goalId > static_cast<int>(goals_.size()))
        return;
    const int index = goalId - 1;
    LevelGoal& goal = goals_[static_cast<size_t>(index)];
    goal.enabled = true;
    if (resetAlpha)
        goal.alpha = 0.0f;
    if (layOut)
        PlaceEntry(static_cast<size_t>(index));
    UpdateTaskProgress(kNoPoint, kNoPoint, false, index);
}

void CLevelGoals::FormatShownText(LevelGoal& goal) {
    const int need = goal.needCount;
    const int progress = goal.progress;
    if (goal.type == GoalType::kProduceFromBuilding) {
        goal.shownText = goal.text;
    } else {
        const bool progressFirst =
            goal.type == GoalType::kFreeWorkers ||
            (goal.type == GoalType::kBuildBuildings && CBuildingKind::Of(goal.needName).researchPoint);
        // A text may use fewer of the numbers than are offered; it takes the first ones. A text
        // that fits none of them shows as written.
        std::u16string& out = goal.shownText;
        const std::u16string& text = goal.text;
        if (progressFirst) {
            (void)(FormatGameText(text, {progress, need}, out) || FormatGameText(text, {progress}, out) ||
                   FormatGameText(text, {}, out));
        } else {
            (void)(FormatGameText(text, {need, progress, need}, out) ||
                   FormatGameText(text, {need, progress}, out) || FormatGameText(text, {need}, out) ||
                   FormatGameText(text, {}, out));
        }
    }
    goal.textWidth = font_ != nullptr ? font_->StringWidth(goal.shownText) : 0;
    goal.fullLineLength = static_cast<float>(goal.textWidth) + kLineOvershoot;
}

int CLevelGoals::MeasuredWidth(LevelGoal& goal) {
    if (goal.textWidth == -1)
        goal.textWidth = font_ != nullptr ? font_->StringWidth(goal.shownText) : 0;
    return goal.textWidth;
}

void CLevelGoals::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddBool(allDone_);
    hasher.AddInt(static_cast<int>(goals_.size()));
    for (const LevelGoal& goal : goals_) {
        hasher.AddInt(goal.progress);
        hasher.AddBool(goal.done);
        hasher.AddBool(goal.enabled);
    }
}
