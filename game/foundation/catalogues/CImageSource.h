#pragma once
// Images by catalogue name (a path without extension), from the application's image catalogue.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no images), so callers never test for null.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CImageSource {
public:
    virtual ~CImageSource() = default;

    // The installed one, or the do-nothing one.
    static CImageSource& Get();
    // Installs source (null: the do-nothing one again) and returns the one it replaces (null
    // for the do-nothing one).
    static CImageSource* Install(CImageSource* source);

    // The image of the name (see CImageCatalogue::GetImage).
    virtual CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) {
        (void)name;
        (void)unused1;
        (void)fallback;
        (void)unused2;
        return CImageEntry();
    }
};
