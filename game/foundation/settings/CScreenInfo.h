#pragma once
// The logical screen the game draws on and whether its window has the focus.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (a 1024 by 768 screen with the focus), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"

class CScreenInfo {
public:
    virtual ~CScreenInfo() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CScreenInfo& Get() { return CRoleSlot<CScreenInfo>::Get(); }
    static CScreenInfo* Install(CScreenInfo* source) { return CRoleSlot<CScreenInfo>::Install(source); }

    // The logical screen size (1024 or 1280 by 768).
    virtual int GetWidth() { return 1024; }

    virtual int GetHeight() { return 768; }

    // The logical screen is the 1280-wide one.
    virtual bool IsWideScreen() const { return false; }

    // The game window has the focus (while a recording plays back, as it had then).
    virtual bool IsActive() { return true; }
};
