#pragma once
// The game texts by id, from the application's text table.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no texts), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

class CTextSource {
public:
    virtual ~CTextSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CTextSource& Get() { return CRoleSlot<CTextSource>::Get(); }
    static CTextSource* Install(CTextSource* source) { return CRoleSlot<CTextSource>::Install(source); }

    // The game text of an id; empty when the table has none.
    virtual std::u16string GetGameText(int id) {
        (void)id;
        return std::u16string();
    }

    // Whether the table holds the id (an empty text counts).
    virtual bool HasGameText(int id) const {
        (void)id;
        return false;
    }
};
