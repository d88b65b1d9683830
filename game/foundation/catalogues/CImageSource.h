#pragma once
// Images by catalogue name (a path without extension), from the application's image catalogue.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no images), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CImageSource {
public:
    virtual ~CImageSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CImageSource& Get() { return CRoleSlot<CImageSource>::Get(); }
    static CImageSource* Install(CImageSource* source) { return CRoleSlot<CImageSource>::Install(source); }

    // The image of the name (see CImageCatalogue::GetImage).
    virtual CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) {
        (void)name;
        (void)unused1;
        (void)fallback;
        (void)unused2;
        return CImageEntry();
    }
    // The image of the name, or the catalogue's visible stand-in when there is none: what every
    // picture the game draws is read as.
    CImageEntry GetShownImage(const std::string& name) { return GetImage(name, false, true, false); }
    // The picture of that entry alone, for the buttons and panels that draw it.
    Ruba::RubaImage* GetShownPicture(const std::string& name) { return GetShownImage(name).image; }
};
