#pragma once
// The player profile the game plays with, and the notice that it changes.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no profile), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"

class CUserProfile;

class CProfileSource {
public:
    virtual ~CProfileSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CProfileSource& Get() { return CRoleSlot<CProfileSource>::Get(); }
    static CProfileSource* Install(CProfileSource* source) {
        return CRoleSlot<CProfileSource>::Install(source);
    }

    // The profile manager's active profile, or null.
    virtual CUserProfile* GetActiveProfile() { return nullptr; }
    // No profile has been made yet, so a first start asks for a name. The do-nothing one does
    // not know and answers false.
    virtual bool HasNoProfiles() { return false; }

    // Tells the current board, when there is one, that the active profile is about to change
    // (or has just changed, after a deletion).
    virtual void NotifyProfileChanged() {}
};
