#pragma once
// The timed powers of a level: which abilities the level offers, their charging, their use
// from a button press, what they do while they run (faster walking, faster work, the clock
// standing still, the supply plane) and the first-use tutorials. Using any ability empties the
// charge of every ability.
//
// The class keeps the abilities' state only; the level's HUD makes and draws their buttons and
// follows the state here (a button is enabled exactly while its ability is charged). The timers,
// the speed factors and the frost move by the update step in float and are compared as they
// stand.
#include <string>
#include <vector>

#include "game/level/abilities/GameAbility.h"

class CAbilityButtonHover;
class CLevelProfile;
class CLevelStage;
class CLevelTutorials;
class CSupplyPlaneCall;
class CDigestHasher;
struct CAbilitySettings;

class CLevelAbilities {
public:
    // The first button's id; the next abilities count on from it.
    static constexpr int kFirstButtonId = 200;
    static constexpr int kButtonY = 41;
    // Longest charge or run time taken from the settings, in seconds.
    static constexpr float kMaxSeconds = 100000.0f;

    // Everything handed outlives the abilities: the stage plays their sounds, the tutorials open
    // their first-use tutorials with the arrow on the button (hover), and plane is called by
    // drop_resources.
    CLevelAbilities(CLevelStage& stage, CLevelProfile& profile, CLevelTutorials& tutorials,
                    CAbilityButtonHover& hover, CSupplyPlaneCall& plane);
    CLevelAbilities(const CLevelAbilities&) = delete;
    CLevelAbilities& operator=(const CLevelAbilities&) = delete;

    // The abilities of the settings list the level offers, in list order: those whose
    // available level is at most the level id, froze_time only in hard mode, and only the five
    // known names. Earlier abilities are dropped. Times that are not numbers take their
    // defaults; a maximum factor that is not a number in 0.01..10 takes 2.
    void Create(const std::vector<CAbilitySettings>& settings, int levelId, bool hardMode);
    const std::vector<GameAbility>& GetAbilities() const { return abilities_; }
    // The ability of the button id, or null.
    const GameAbility* FindByButton(int buttonId) const;

    // The abilities' indexes from the leftmost button to the rightmost (by settings index), and
    // the x of the k-th of count buttons on a screen that wide. Marks the abilities placed.
    std::vector<size_t> PlaceButtons();
    static int GetButtonX(int screenWidth, int count, int k);

    // One update in the level's playing state: the frost's fade, the charging (with the
    // first-use tutorial), the run times, the end warnings and the speed factors.
    void Update();
    // Starts the ability of the button id. True when one was started and its charge time is
    // above 0 (then every ability's charge has been emptied). A button of no ability, or of an
    // ability that is not charged (running or still charging), changes nothing and gives false.
    bool Activate(int buttonId);
    // One update of the tooltips' fades: in while the pointer has rested on the button for
    // more than half a second, out otherwise.
    void UpdateTooltips();

    float GetRunSpeedFactor() const { return runFactor_; }
    float GetWorkSpeedFactor() const { return workFactor_; }
    bool IsFrozen() const { return frozen_; }
    // The frost over the clock: how much of it shows (the run time left of froze_time) and its
    // opacity, which fades in over 0.5 s while the time stands.
    float GetFrostRatio() const { return frostRatio_; }
    float GetFrostAlpha() const { return frostAlpha_; }

    // The abilities' part of the replay digest: each one's charge, run time and state, the
    // factors and the frozen clock; nothing when the level offers no ability.
    void AddToDigest(CDigestHasher& hasher) const;

private:
    void Charge(GameAbility& ability);
    void Run(GameAbility& ability);

    CLevelStage& stage_;
    CLevelProfile& profile_;
    CLevelTutorials& tutorials_;
    CAbilityButtonHover& hover_;
    CSupplyPlaneCall& plane_;
    std::vector<GameAbility> abilities_;
    float runFactor_ = 1.0f;
    float workFactor_ = 1.0f;
    bool frozen_ = false;
    float frostRatio_ = 0.0f;
    float frostAlpha_ = 0.0f;
};
