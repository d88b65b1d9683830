#pragma once
// One goal (task) of a level: what it counts and how far it is, the goals it unlocks and the
// dialog it starts, and the state of its entry on the task panel. The level keeps its goals
// by value in file order; a goal's id is its 1-based place in that list.
#include <memory>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/level/goals/CGoalEffect.h"
#include "game/level/goals/GoalType.h"

struct LevelGoal {
    // Where the flying effect is on its way to the entry, and where it sweeps along the text
    // (or there is none).
    static constexpr int kEffectFlying = 1;
    static constexpr int kEffectSweeping = 2;
    // Below this wave position no wave runs through the text.
    static constexpr float kNoWave = -10.0f;

    GoalType type = GoalType::kUnknown;
    int needCount = 0;
    int progress = 0;     // the last counted value
    bool done = false;    // set once, never cleared
    std::string needName; // building type, resource name or "bear"; empty for the worker goals
    int needUpgradeLevel = 1;
    std::u16string text;         // the game text: a format for the goal's numbers
    std::u16string shownText;    // the text with the numbers filled in
    float wavePosition = -11.0f; // in letters
    int textWidth = -1;          // of the shown text in the HUD font; -1 not measured yet
    bool removed = false;        // faded out after it was done; the panel was laid out again
    float hoverTime = 0.0f;
    IntRect hitRect;
    float crossDelay = 0.0f;     // 0..1 before the crossing line starts
    float lineLength = 0.0f;     // of the crossing line, pixels
    float fullLineLength = 0.0f; // text width + 20
    float checkFade = 0.0f;      // 0 empty box .. 1 checked box
    bool crossSoundPlayed = false;
    bool enabled = true;            // only enabled goals count, show and can be done
    std::vector<int> goalsToEnable; // 1-based ids
    // Opacity of the entry; a goal the file disables starts at -2.5, so that enabling it
    // without a reset shows it only 2.5 s later.
    float alpha = 1.0f;
    float clickCooldown = 10.0f; // seconds since the last click on the entry
    bool fullyShown = false;     // the alpha has reached 1 once
    std::string startDialog;     // in-game dialog started 2 s after the goal is done
    CVector2 position;           // baseline of the entry's text line
    CVector2 targetPosition;     // where the entry slides to
    std::unique_ptr<CGoalEffect> completionEffect;
    int effectPhase = kEffectFlying;
};
