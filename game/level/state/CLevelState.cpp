/*
 * Keeps what the level run knows about itself and answers the profile questions. The profile is
 * fetched once, in the constructor, and each use checks it for null, so a run without one still
 * works.
 */
#include "game/level/state/CLevelState.h"

#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/TextNumbers.h"

CLevelState::CLevelState() : profile_(CProfileSource::Get().GetActiveProfile()) {}

// For "a_b_12.xml" the last four characters go first, then everything through the last underscore,
// leaving "12". A name without an underscore is converted whole.
void CLevelState::ReadLevelId(const std::string& file) {
    std::string name = file;
    if (name.size() >= 4)
        name.erase(name.size() - 4);
    const size_t underscore = name.rfind('_');
    if (underscore != std::string::npos)
        name.erase(0, underscore + 1);
    levelId_ = AtoI(name);
}

// The answer is cached, so a later change of the flag shows only after another call.
void CLevelState::RefreshHardMode() {
    hardMode_ = profile_ != nullptr && profile_->GetFlag("hard_mode") == "yes";
}

void CLevelState::SetSpeedFactors(float run, float work) {
    runSpeedFactor_ = run;
    workSpeedFactor_ = work;
}

// Compares against the stored level id, so ReadLevelId has to come first. Without a profile each
// play counts as the first.
bool CLevelState::IsFirstPlay() {
    return profile_ == nullptr || !profile_->HasLevelResult(levelId_);
}

bool CLevelState::IsProfileMale() const {
    return profile_ != nullptr && profile_->GetFlag("male") == "yes";
}

void CLevelState::StoreLevelResult(int levelId, int stars) {
    // The profile store writes the whole file anew and swaps it in, so a stop during the win
    // keeps either the old results or the new ones.
    if (profile_ != nullptr)
        profile_->StoreLevelResult(levelId, stars);
}

bool CLevelState::IsProfileFlagSet(const std::string& name) {
    return profile_ != nullptr && profile_->GetFlag(name) == "yes";
}

void CLevelState::SetProfileFlag(const std::string& name) {
    if (profile_ != nullptr)
        profile_->SetFlag(name, "yes", true);
}

bool CLevelState::IsCheatFastWork() {
    return gCheatFastWork;
}
