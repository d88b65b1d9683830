#pragma once
// The goals (tasks) of a level and their task panel. The goals are recounted whenever
// something happens that may change them; a met goal is marked done once, unlocks the goals it
// names, starts its dialog and sends its effect to its entry; when every goal is done the hint
// arrow goes, exactly once (the completion follows AreAllGoalsDone). The panel shows one entry per visible
// goal along the bottom of the screen: a check box and the goal's text with its numbers, crossed out,
// checked, faded out and slid together as goals are finished.
//
// What the goals read or ask of the level they ask of the parts that answer it
// (CLevelGoals::Level). Timers step by the fixed update of 0.01 s; nothing reads the wall clock.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/goals/LevelGoal.h"
#include "game/world/roles/CLevelProgress.h"

class CDigestHasher;
class CGoalBuildings;
class CGoalEffect;
class CGoalPersons;
class CLevelStage;
class CLevelStatus;
class CResourceHighlights;
class CResourceTally;
class CWorldDialogs;
class CXmlNode;

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

class CLevelGoals : public CLevelProgress {
public:
    // A recount without a place where the event happened: a goal it completes gets no effect.
    static constexpr float kNoPoint = -1.0f;
    // Where the first entry of the panel stands, and how the entries are spaced.
    static constexpr float kPanelLeft = 5.0f;
    static constexpr float kPanelBaseline = 737.0f;
    static constexpr float kLineSpacing = 23.0f;
    // The HUD font's slot in the application's fonts.
    static constexpr int kHudFontSlot = CFontSource::kHudFont;

    // The effect of a finished goal, placed at (x, y) and flying to (toX, toY) along an arc; null
    // when none can be made (the goal then goes straight to its crossing line).
    using EffectMaker = std::function<std::unique_ptr<CGoalEffect>(float x, float y, float toX, float toY)>;

    // The parts of the level the goals read and ask; all outlive the goals.
    struct Level {
        CLevelStatus& status;            // the level id
        CLevelStage& stage;              // the board's width (entries wrap before width - 80), sounds
        CGoalBuildings& buildings;       // the buildings in file order, and their pulse
        CResourceHighlights& highlights; // every source of a resource a clicked entry needs
        CGoalPersons& persons;           // the workers, the freed ones, the reachable bears
        CResourceTally& resources;       // the stocks and the produced totals
        // A finished goal's dialog, and the hint arrow, which goes once every goal is done.
        CWorldDialogs& dialogs;
        EffectMaker makeEffect; // none when empty
    };

    // The panel's images come from the image source and the HUD font from the font source, as
    // they are now.
    explicit CLevelGoals(Level level);
    ~CLevelGoals() override;
    CLevelGoals(const CLevelGoals&) = delete;
    CLevelGoals& operator=(const CLevelGoals&) = delete;

    // Reads every child of the level file's goals element (the first kMaxLevelGoals). Each goal
    // is counted as soon as it is read, together with the goals read before it, from the
    // top-left corner (0, 0), and placed at its panel position: a goal the level meets as
    // it is read is done at once, and when every goal read so far is met the level is complete
    // while it is still being read.
    void ReadGoals(const CXmlNode& goalsElement);
    // CLevelProgress: a recount (UpdateTaskProgress).
    void RecountGoals(float x, float y, bool finishAll, int onlyIndex) override;

    // Recounts the open goals (every one for onlyIndex -1, else only that 0-based goal) and
    // completes those that are met and enabled; (x, y) is where the event happened, or
    // (kNoPoint, kNoPoint). finishAll tells the level every goal is done at once (the cheat key)
    // without marking or counting any. Once every goal is done nothing more happens.
    void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex);
    // Enables the goal with that 1-based id: plays the new-task sound when it has not played for
    // 2 s, fades the entry in from 0 with resetAlpha, places it at once with layOut, and
    // recounts it, so that a goal already met completes at once. The sound plays for any id; an
    // id of 0 or below recounts every goal, one past the list changes nothing else.
    void ActivateTask(int goalId, bool resetAlpha, bool layOut);
    bool AreAllGoalsDone() const override { return allDone_; }
    // The clock of the new-task sound: seconds since it last played (it starts long past), and
    // one update's step.
    float GetBoardClock() const { return boardClock_; }
    void AdvanceBoardClock(float step) { boardClock_ += step; }

    // Buildings of the type that are built, active (or research points) and at least at the
    // level; for "bear", the bears that can be reached.
    int CountBuiltBuildings(const std::string& name, int minimumLevel);

    // The panel position of the 0-based entry from the entries before it; (5, 737) for an index
    // outside the list. Measures the entries not yet measured.
    CVector2 GetTaskPanelPosition(int index);
    // Every entry's target position from its index, in index order.
    void LayOutPanel();
    // One update of the panel: hover and wave, fades, slides, effects, crossing lines. The
    // mouse position is in screen pixels.
    void UpdateTaskPanel(int mouseX, int mouseY);
    // A click at the mouse position: the first open, shown entry under it highlights what its
    // goal needs; false when no entry took the click.
    bool OnTaskClicked(int mouseX, int mouseY);
    // The entries (check box, text, crossing line), and separately the completion effects.
    void Draw(Ruba::Graphics& graphics);
    void DrawEffects(Ruba::Graphics& graphics);

    const std::vector<LevelGoal>& GetGoals() const { return goals_; }
    // A level event may lower what a goal needs (to 0: it completes at the next count).
    void SetGoalNeedCount(size_t index, int count) {
        if (index < goals_.size())
            goals_[index].needCount = count;
    }
    // The goals' part of the replay digest: what is counted and done, not the panel's looks.
    void AddToDigest(CDigestHasher& hasher) const;

private:
    // Places the entry at its panel position at once (no slide) with its hit rectangle.
    void PlaceEntry(size_t index);
    int CountProgress(const LevelGoal& goal);
    // Marks the goal done and sets off what follows.
    void Complete(size_t index, float x, float y);
    void FinishAll();
    // Fills in the shown text and measures it.
    void FormatShownText(LevelGoal& goal);
    int MeasuredWidth(LevelGoal& goal);
    static IntRect HitRectAt(const CVector2& position, int textWidth);
    void Highlight(size_t index);
    void UpdateEntry(size_t index, int mouseX, int mouseY);
    void UpdateCrossing(LevelGoal& goal);
    void DrawEntry(Ruba::Graphics& graphics, const LevelGoal& goal);

    Level level_;
    float boardClock_ = 100.0f;
    std::vector<LevelGoal> goals_;
    bool allDone_ = false;
    Ruba::ImageFont* font_ = nullptr;
    CImageEntry checkboxOff_;
    CImageEntry checkboxOn_;
    CImageEntry lineLeft_;
    CImageEntry lineMiddle_;
    CImageEntry lineRight_;
};
