#pragma once
// The hard-mode clock of a level: the play time against the gold, silver and bronze times, the
// three medals that drop as each time passes, the stars of a win, and the fades and drawing of
// the time panel. Without hard mode the clock stands and every win earns 3 stars.
//
// The play time is a float sum of the update steps (of a tenth of one on level 0), compared with
// the limits as it stands: a medal drops in the first update whose sum has passed its time.
#include <array>

#include "game/foundation/catalogues/CImageEntry.h"

class CClockMedals;
class CDigestHasher;
class CLevelProfile;
class CLevelStatus;
class CLevelTutorials;

namespace Ruba {
class Graphics;
} // namespace Ruba

class CLevelClock {
public:
    static constexpr float kDefaultGoldTime = 120.0f;
    static constexpr float kDefaultSilverTime = 160.0f;
    static constexpr float kDefaultBronzeTime = 180.0f;
    static constexpr float kDefaultSilverMultiplier = 1.3f;
    static constexpr float kDefaultBronzeMultiplier = 1.6f;
    // The longest gold time a level file may give.
    static constexpr float kMaxGoldTime = 100000.0f;
    static constexpr int kMedalCount = 3;

    // Everything handed outlives the clock: the status gives the level id, the profile hard
    // mode, the medals drop on the HUD and the tutorials open the lost-medal tutorial. The time
    // panel's alpha and the medals' alpha start at 1 in hard mode, else at 0. The panel's images come from
    // the image source.
    CLevelClock(CLevelStatus& status, CLevelProfile& profile, CClockMedals& medals,
                CLevelTutorials& tutorials);
    CLevelClock(const CLevelClock&) = delete;
    CLevelClock& operator=(const CLevelClock&) = delete;

    // The level file's gold time, stretched by the tuning's multipliers into the silver and
    // bronze times. A time outside 0..kMaxGoldTime is held at the nearer end (not a number
    // reads 0); a multiplier is taken as written unless it is not finite or far beyond any
    // tuning (more than a million either way), when it takes its default.
    void SetGoldTime(float goldTime, float silverMultiplier, float bronzeMultiplier);

    // One update while the level is played: the clock runs in hard mode unless frozen, then
    // each limit the time has passed drops its medal (several in one update when several have
    // passed). The first medal a profile ever loses outside level 0 opens the lost-medal
    // tutorial once.
    void Update();
    // 3 while the play time is at most the gold time, 2 up to the silver time, 1 up to the
    // bronze time, else 0.
    int ComputeStars() const;

    float GetPlayTime() const { return playTime_; }
    float GetGoldTime() const { return goldTime_; }
    float GetSilverTime() const { return silverTime_; }
    float GetBronzeTime() const { return bronzeTime_; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    bool IsFrozen() const { return frozen_; }
    // 0 gold, 1 silver, 2 bronze.
    bool IsMedalDropped(int index) const;
    // The clock's part of the replay digest: the play time, whether it stands, the medals dropped.
    void AddToDigest(CDigestHasher& hasher) const;

    // One update of the fades: in hard mode the panel and the medals fade in; otherwise the
    // panel fades out and the medals show only while the level-result dialog does.
    void UpdateFades(bool resultDialogShown);
    float GetTimePanelAlpha() const { return timePanelAlpha_; }
    float GetMedalAlpha() const { return medalAlpha_; }
    // The frost over the clock while the time stands frozen: how much of it shows (0..1) and its
    // opacity.
    void SetFrost(float ratio, float alpha);

    // The time panel: its back, the clock emptying from the top as time passes, its frame, the
    // marks of the gold and silver times and the frost.
    void DrawTimePanel(Ruba::Graphics& graphics);

private:
    void DropMedal(int index);

    CLevelStatus& status_;
    CLevelProfile& profile_;
    CClockMedals& medals_;
    CLevelTutorials& tutorials_;
    float playTime_ = 0.0f;
    bool frozen_ = false;
    float goldTime_ = kDefaultGoldTime;
    float silverTime_ = kDefaultSilverTime;
    float bronzeTime_ = kDefaultBronzeTime;
    std::array<bool, kMedalCount> dropped_{};
    float timePanelAlpha_ = 1.0f;
    float medalAlpha_ = 1.0f;
    float frostRatio_ = 0.0f;
    float frostAlpha_ = 0.0f;
    CImageEntry panelBack_;
    CImageEntry panel_;
    CImageEntry panelOver_;
    CImageEntry stick_;
    CImageEntry frost_;
};
