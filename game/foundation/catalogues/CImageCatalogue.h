#pragma once
// The application's image lookup: a catalogue name (a path without extension, '/' or '\',
// any case) becomes an image, each file loaded once per run. Names are tried with the season
// suffix first while gTrySeasonImages is set, atlas-cut frame sequences are taken from the
// atlas catalogue, an optional description file beside an image sets its frame grid and frame
// delay, and a missing image gives the default image when the caller asks for the fallback
// (and a trace line, once per name).
//
// Images stay valid objects for the whole run (callers keep the pointers), but the pictures
// of a board that is gone are let go at the next switch: the catalogue notes the board in
// which each image was last asked for, and ReleaseUnwanted lets go of the pictures that
// neither the new board nor its preload list asked for (see Ruba::RubaImage::ReleasePicture).
// Asking for such an image again decodes it again; images asked for before the first board
// (cursors, the default image) are kept to the end.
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

    // Loads "images/no_image"; without that file there is no default image, and a missing
    // image asked for with the fallback shows nothing.
    void LoadDefaultImage(const std::string& path = "images/no_image");
    Ruba::RubaImage* GetDefaultImage() const { return mDefaultImage.get(); }

    // The two unused flags are the callers' and change nothing. A failed load is not
    // remembered: the next call tries again.
    CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2);

    size_t GetLoadedCount() const { return mImages.size(); }
    // A new board is being made: what is asked for from now on is the new board's.
    void BeginBoard() { ++mBoard; }
    // Lets go of the pictures no one asked for since the last BeginBoard and that the names
    // about to be preloaded (may be null) do not name. Returns how many were let go.
    size_t ReleaseUnwanted(const std::set<std::string>* preloadNames);
    // Images whose pictures are held now (the rest are let go until asked for again).
    size_t GetHeldCount() const;
    // Deletes every loaded image (the entries handed out point at nothing afterwards).
    void Clear();

private:
    struct Loaded {
        std::unique_ptr<Ruba::RubaImage> image;
        // The board (BeginBoard count) that last asked for it; 0: before the first board.
        int wantedBy = 0;
    };
    // The files (normalised) that GetImage may load for the name.
    void AddFilesOf(const std::string& name, std::set<std::string>& files) const;

    // Resolved file (normalised) to its image.
    std::map<std::string, Loaded> mImages;
    int mBoard = 0;
    std::unique_ptr<Ruba::RubaImage> mDefaultImage;
    // Missing names already traced (each is traced once per run).
    std::set<std::string> mMissingTraced;
};
