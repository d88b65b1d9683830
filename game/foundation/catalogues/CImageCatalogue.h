#pragma once
// The application's image lookup: a catalogue name (a path without extension, '/' or '\',
// any case) becomes an image, each file loaded once per run. Names are tried with the season
// suffix first while gTrySeasonImages is set, atlas-cut frame sequences are taken from the
// atlas catalogue, an optional description file beside an image sets its frame grid and frame
// delay, and a missing image gives the default image when the caller asks for the fallback
// (and a trace line, once per name).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class RubaImage;
}

class CImageCatalogue {
public:
    CImageCatalogue();
    ~CImageCatalogue();
    CImageCatalogue(const CImageCatalogue&) = delete;
    CImageCatalogue& operator=(const CImageCatalogue&) = delete;

    // Loads "images/no_image"; without that file a small generated checker pattern stands in.
    void LoadDefaultImage(const std::string& path = "images/no_image");
    Ruba::RubaImage* GetDefaultImage() const { return mDefaultImage.get(); }

    // The two unused flags are the callers' and change nothing. A failed load is not
    // remembered: the next call tries again.
    CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2);

    size_t GetLoadedCount() const { return mImages.size(); }
    // Deletes every loaded image (the entries handed out point at nothing afterwards).
    void Clear();

private:
    // Resolved file (normalised) to its image.
    std::map<std::string, std::unique_ptr<Ruba::RubaImage>> mImages;
    std::unique_ptr<Ruba::RubaImage> mDefaultImage;
    // Missing names already traced (each is traced once per run).
    std::set<std::string> mMissingTraced;
};
