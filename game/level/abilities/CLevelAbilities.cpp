/*
 * Runs the timed abilities of a level, each a small state machine that goes from charging to
 * charged to running and back. Create filters the settings against the table of known kinds and
 * builds the list that the other methods walk. Update advances charging first and run times
 * second, and Activate is the step between them, taken when a charged ability's button is pressed.
 * Running abilities act through shared state, the two speed factors and the frozen flag, which
 * callers read through getters; the supply plane is launched directly instead. Tooltips fade in a
 * separate update and stay out of the digest.
 */
#include "game/level/abilities/CLevelAbilities.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CAbilitySettings.h"
#include "game/level/abilities/CAbilityButtonHover.h"
#include "game/level/abilities/CSupplyPlaneCall.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/profile/CLevelTutorials.h"
#include "game/level/stage/CLevelStage.h"

namespace {

struct KindRow {
    const char* name;
    AbilityKind kind;
    int tooltipText;        // -1: none
    const char* startSound; // null: none
    const char* flag;       // null: no tutorial
    const char* tutorial;
};

// Create matches settings to these rows by exact name. Row order matters in one place: RowOf falls
// back to index 2.
constexpr KindRow kKinds[] = {
    {"fast_run", AbilityKind::FastRun, 230, "sounds/abilities/fast_run_ab_start", "was_fast_run_dialog",
     "data/game_dialogs/tutorial_fast_run.xml"},
    {"fast_work", AbilityKind::FastWork, 231, "sounds/abilities/fast_work_ab_start", "was_fast_work_dialog",
     "data/game_dialogs/tutorial_fast_work.xml"},
    {"fast_res", AbilityKind::FastRes, -1, nullptr, nullptr, nullptr},
    {"froze_time", AbilityKind::FrozeTime, 232, "sounds/abilities/froze_time_ab_start",
     "was_froze_time_dialog", "data/game_dialogs/tutorial_froze_time.xml"},
    {"drop_resources", AbilityKind::DropResources, 233, "sounds/button_click", "was_drop_resources_dialog",
     "data/game_dialogs/tutorial_drop_resources.xml"},
};

constexpr const char* kEndSound = "sounds/abilities/ab_end_work";
// The end is warned this long before it.
constexpr float kEndWarningSeconds = 2.0f;
// The frost fades in and out by 2 per second.
constexpr float kFrostRate = 2.0f;
constexpr float kHoverSeconds = 0.5f;
// Added per UpdateTooltips call, not scaled by gUpdateStep: a full fade takes 50 calls.
constexpr float kTooltipStep = 0.02f; // 2 per second
constexpr float kMinFactor = 0.01f;
constexpr float kMaxFactor = 10.0f;
constexpr float kDefaultFactor = 2.0f;

const KindRow& RowOf(AbilityKind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row;
    // The fast_res row has no sound, tutorial or tooltip, so a kind without a row stays silent.
    return kKinds[2];
}

// Only NaN takes the fallback and only the upper end is capped. Zero and negative times pass
// through: a charge time of 0 is reached in the first update, and Activate treats it as costing
// nothing.
float CheckedSeconds(float seconds, float fallback) {
    if (std::isnan(seconds))
        return fallback;
    return std::min(seconds, CLevelAbilities::kMaxSeconds);
}

// The run time left over the whole run time, held in 0..1 (a run time of 0 or less shows none).
float FrostRatio(float runTimer, float workTime) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(workTime > 0.0f))
        return 0.0f;
    const float ratio = runTimer / workTime;
    return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
}

// The factor moves by the step toward the target and stops on it.
float StepToward(float value, float target, float step) {
    // A value already on the target takes the second branch, where max returns the target
    // unchanged. From 1.99 toward 2.0 with a step of 0.02, min stops it at 2.0 instead of
    // overshooting.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

CLevelAbilities::CLevelAbilities(CLevelStage& stage, CLevelProfile& profile, CLevelTutorials& tutorials,
                                 CAbilityButtonHover& hover, CSupplyPlaneCall& plane)
    : stage_(stage), profile_(profile), tutorials_(tutorials), hover_(hover), plane_(plane) {}

void CLevelAbilities::Create(const std::vector<CAbilitySettings>& settings, int levelId, bool hardMode) {
    abilities_.clear();
    for (const CAbilitySettings& entry : settings) {
        const KindRow* row = nullptr;
        for (const KindRow& candidate : kKinds)
            if (entry.name == candidate.name)
                row = &candidate;
        // An entry with available level 5 is offered from level 5 on.
        if (row == nullptr || entry.availableLevel > levelId ||
            (row->kind == AbilityKind::FrozeTime && !hardMode))
            continue;
        GameAbility ability;
        ability.name = entry.name;
        ability.kind = row->kind;
        ability.availableLevel = entry.availableLevel;
        ability.chargeTime = CheckedSeconds(entry.chargeTime, 60.0f);
        ability.workTime = CheckedSeconds(entry.workTime, 10.0f);
        // A factor out of range is replaced, not clamped: 12 becomes 2, not 10.
        ability.maxFactor = std::isfinite(entry.maxMultValue) && entry.maxMultValue >= kMinFactor &&
                                    entry.maxMultValue <= kMaxFactor
                                ? entry.maxMultValue
                                : kDefaultFactor;
        ability.order = entry.index;
        // Taken from the list size before the push, so skipped settings leave no gap: the ids run
        // 200, 201, 202 in list order.
        ability.buttonId = kFirstButtonId + static_cast<int>(abilities_.size());
        ability.tooltipText = row->tooltipText;
        abilities_.push_back(ability);
    }
}

// The pointer leads into the ability list and is valid only until Create rebuilds it.
const GameAbility* CLevelAbilities::FindByButton(int buttonId) const {
    for (const GameAbility& ability : abilities_)
        if (ability.buttonId == buttonId)
            return &ability;
    return nullptr;
}

std::vector<size_t> CLevelAbilities::PlaceButtons() {
    std::vector<size_t> placement(abilities_.size());
    for (size_t i = 0; i < placement.size(); ++i)
        placement[i] = i;
    // Stable, so equal settings indexes keep list order. Orders 3, 1, 2 give the placement 1, 2,
    // 0.
    std::stable_sort(placement.begin(), placement.end(),
                     [&](size_t a, size_t b) { return abilities_[a].order < abilities_[b].order; });
    // Must follow the sort, which reads these orders. Afterwards all are equal, so another call
    // returns plain list order.
    for (GameAbility& ability : abilities_)
        ability.order = GameAbility::kPlacedOrder;
    return placement;
}

// Buttons stand 64 apart in a row centred on the screen: width 1024 with 3 buttons gives 416, 480
// and 544.
int CLevelAbilities::GetButtonX(int screenWidth, int count, int k) {
    return screenWidth / 2 - count * 32 + k * 64;
}

void CLevelAbilities::Update() {
    // Uses the frozen flag as the previous update or a press left it, since Run clears it further
    // down.
    frostAlpha_ = std::clamp(frostAlpha_ + (frozen_ ? kFrostRate : -kFrostRate) * gUpdateStep, 0.0f, 1.0f);
    for (GameAbility& ability : abilities_)
        if (!ability.active)
            Charge(ability);
        else
            ability.chargeTimer = 0.0f;
    // Runs after the charging loop, so an ability that ends here collects its first charge in the
    // next update.
    for (GameAbility& ability : abilities_)
        Run(ability);
}

void CLevelAbilities::Charge(GameAbility& ability) {
    if (ability.charged) {
        ability.chargeTimer = 0.0f;
        return;
    }
    ability.chargeTimer += gUpdateStep;
    if (!(ability.chargeTime <= ability.chargeTimer))
        return;
    ability.chargeTimer = 0.0f;
    ability.charged = true;
    const KindRow& row = RowOf(ability.kind);
    // Reached once per completed charge, so the tutorial is tied to the ability becoming usable,
    // not to its use. The flag is only read here.
    if (row.flag == nullptr || !profile_.HasProfile() || profile_.IsProfileFlagSet(row.flag))
        return;
    // The tutorial's arrow points at the ability's button.
    tutorials_.QueueTutorial(row.tutorial, row.flag, true,
                             [&hover = hover_, buttonId = ability.buttonId](CGameDialog& dialog) {
                                 // The lambda holds its own copy of the button id and no reference
                                 // to the ability, so it does not depend on the list staying in
                                 // place.
                                 hover.PointArrowAtAbilityButton(&dialog, buttonId);
                             });
}

void CLevelAbilities::Run(GameAbility& ability) {
    if (ability.active) {
        ability.runTimer -= gUpdateStep;
        if (ability.kind == AbilityKind::FrozeTime)
            frostRatio_ = FrostRatio(ability.runTimer, ability.workTime);
        if (ability.runTimer <= 0.0f) {
            ability.active = false;
            if (ability.kind == AbilityKind::FrozeTime)
                frozen_ = false;
        }
        // Checked apart from the end above, so a run time under 2 seconds still gets its warning,
        // in its first update. endWarned limits it to one per activation.
        if (ability.runTimer <= kEndWarningSeconds && !ability.endWarned) {
            ability.endWarned = true;
            CSoundPlayer::Get().PlayOnce(kEndSound);
        }
    }
    // 1.0 per second toward the maximum while running, back toward 1.0 after.
    const float target = ability.active ? ability.maxFactor : 1.0f;
    // The target was chosen after the end check, so the factor starts back toward 1.0 in the very
    // update the ability ends.
    if (ability.kind == AbilityKind::FastRun)
        runFactor_ = StepToward(runFactor_, target, gUpdateStep);
    else if (ability.kind == AbilityKind::FastWork)
        workFactor_ = StepToward(workFactor_, target, gUpdateStep);
}

bool CLevelAbilities::Activate(int buttonId) {
    const GameAbility* found = FindByButton(buttonId);
    if (found == nullptr || !found->charged)
        return false;
    // FindByButton gives a const pointer; its offset in the list yields the same element for
    // writing.
    GameAbility& ability = abilities_[static_cast<size_t>(found - abilities_.data())];
    ability.active = true;
    ability.chargeTimer = 0.0f;
    ability.endWarned = false;
    ability.runTimer = ability.workTime;
    ability.charged = false;
    const float cost = ability.chargeTime;
    const KindRow& row = RowOf(ability.kind);
    if (row.startSound != nullptr)
        CSoundPlayer::Get().PlayOnce(row.startSound);
    if (ability.kind == AbilityKind::FrozeTime) {
        frozen_ = true;
    } else if (ability.kind == AbilityKind::DropResources) {
        // The launch is the whole effect, so the ability never counts as running and charges again
        // from the next update.
        ability.active = false;
        plane_.Launch();
    }
    // False here does not mean nothing happened: the ability has started, but with no cost the
    // others keep their charge.
    if (!(cost > 0.0f))
        return false;
    for (GameAbility& each : abilities_) {
        // The cost is the used ability's charge time, taken from each collected charge: with a
        // cost of 30, a charge of 50 out of 60 drops to 20, and one of 10 stops at 0. A charged
        // ability holds its timer at 0, so it starts over. Abilities already running go on.
        each.chargeTimer = std::max(std::min(each.chargeTimer, each.chargeTime) - cost, 0.0f);
        each.charged = false;
    }
    return true;
}

void CLevelAbilities::UpdateTooltips() {
    for (GameAbility& ability : abilities_) {
        const bool hovered = hover_.GetAbilityHoverTime(ability.buttonId) > kHoverSeconds;
        ability.tooltipAlpha =
            std::clamp(ability.tooltipAlpha + (hovered ? kTooltipStep : -kTooltipStep), 0.0f, 1.0f);
    }
}

void CLevelAbilities::AddToDigest(CDigestHasher& hasher) const {
    // A level without abilities adds nothing, so that its recorded play-throughs keep their
    // digests.
    if (abilities_.empty())
        return;
    // The count, the field order and the closing factors all shape the digest; changing any of
    // them changes the digests of levels with abilities.
    hasher.AddInt(static_cast<int>(abilities_.size()));
    for (const GameAbility& ability : abilities_) {
        hasher.AddFloat(ability.chargeTimer);
        hasher.AddFloat(ability.runTimer);
        hasher.AddBool(ability.charged);
        hasher.AddBool(ability.active);
        hasher.AddBool(ability.endWarned);
    }
    hasher.AddFloat(runFactor_);
    hasher.AddFloat(workFactor_);
    hasher.AddBool(frozen_);
}
