/*
 * Turns a catalogue name into an image entry, loading each file on first use and answering later
 * calls from mImages. GetImage tries the season's variant by calling itself, then asks the atlas
 * sequences for the file to load, and falls back to the default image when allowed. Each loaded
 * image carries the number of the board that last asked for it. A board switch calls BeginBoard
 * first, lets the new board ask for its images, and then calls ReleaseUnwanted, which compares
 * those numbers.
 */
#include "game/foundation/catalogues/CImageCatalogue.h"

#include <vector>

#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/catalogues/ImageDescription.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

// Defined here because the header only forward-declares RubaImage, and deleting through unique_ptr
// needs the complete type.
CImageCatalogue::CImageCatalogue() = default;
CImageCatalogue::~CImageCatalogue() = default;

void CImageCatalogue::LoadDefaultImage(const std::string& path) {
    // Held outside mImages, so neither ReleaseUnwanted nor Clear reaches the default image.
    mDefaultImage.reset(LoadImageFile(path, true));
    if (!mDefaultImage)
        DebugTrace("Game: %s is missing; a missing image shows nothing, WARNING", path.c_str());
}

CImageEntry CImageCatalogue::GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) {
    const std::string folder = ExtractFolderPath(name, true);
    const std::string stem = ExtractFileName(name, true);
    const std::string key = NormalizePath(folder + stem);

    // The name's own file part is compared, as written: a path picture has no seasons.
    if (gTrySeasonImages && stem != "path") {
        const std::string suffix = GetSeasonSuffix();
        if (!suffix.empty()) {
            // The flag doubles as a recursion guard: the nested call must see it cleared, or it
            // would append the suffix again without end. The nested call also passes fallback as
            // false, since the default image would otherwise count as a seasonal hit and hide the
            // plain picture.
            gTrySeasonImages = false;
            CImageEntry seasonal = GetImage(key + suffix, unused1, false, unused2);
            gTrySeasonImages = true;
            if (seasonal.image)
                return seasonal;
        }
    }

    CImageEntry entry;
    const bool sequence = FindFrameSequence(entry, key);
    // All frames of an atlas sequence share the atlas file as their map key, so the atlas is
    // loaded once however many sequences are cut from it.
    const std::string file = sequence ? entry.path : key;
    auto found = mImages.find(file);
    if (found != mImages.end()) {
        Loaded& loaded = found->second;
        // Zero marks an image loaded before the first board and must stay zero, because
        // ReleaseUnwanted spares such images.
        if (loaded.wantedBy != 0)
            loaded.wantedBy = mBoard;
        // An earlier ReleaseUnwanted may have let the picture go while the image object stayed in
        // the map.
        loaded.image->RestorePicture();
        entry.image = loaded.image.get();
    } else {
        std::unique_ptr<Ruba::RubaImage> loaded(LoadImageFile(file, true));
        if (loaded) {
            const std::string description = folder + stem + ".xml";
            if (FileExists(description))
                ApplyImageDescription(description, *loaded);
            entry.image = loaded.get();
            mImages[file] = Loaded{std::move(loaded), mBoard};
        } else if (fallback) {
            // A missing picture shows the default (nothing without one); the trace names it once
            // so that a data maker can find what the boards ask for.
            if (mMissingTraced.insert(file).second)
                DebugTrace("Game: image %s is missing; %s, WARNING", file.c_str(),
                           mDefaultImage ? "the default image stands in" : "nothing is shown");
            entry.image = mDefaultImage.get();
        }
    }

    // An atlas sequence keeps the rectangle and grid copied from its table; any other image, the
    // default one included, describes itself.
    if (!sequence && entry.image) {
        entry.name = ToNarrow(entry.image->GetPath());
        entry.frameRect = IntRect(0, 0, entry.image->GetWidth(), entry.image->GetHeight());
        entry.rows = entry.image->GetRowCount();
        entry.columns = entry.image->GetColumnCount();
        entry.animation = entry.image->GetAnimation();
    }
    return entry;
}

// Resolves names the way GetImage does, but lists both the plain and the seasonal file, as it does
// not check which of them exists.
void CImageCatalogue::AddFilesOf(const std::string& name, std::set<std::string>& files) const {
    const std::string key = NormalizePath(ExtractFolderPath(name, true) + ExtractFileName(name, true));
    std::vector<std::string> keys{key};
    const std::string suffix = GetSeasonSuffix();
    if (!suffix.empty())
        keys.push_back(key + suffix);
    for (const std::string& each : keys) {
        CImageEntry sequence;
        files.insert(FindFrameSequence(sequence, each) ? sequence.path : each);
    }
}

// With mBoard at 3, an image last wanted by board 2 loses its picture unless the preload names
// resolve to its file, while one marked 0 or 3 keeps it. Names containing ".anm" are animation
// files and are skipped.
size_t CImageCatalogue::ReleaseUnwanted(const std::set<std::string>* preloadNames) {
    std::set<std::string> kept;
    if (preloadNames != nullptr)
        for (const std::string& name : *preloadNames)
            if (name.find(".anm") == std::string::npos)
                AddFilesOf(name, kept);
    size_t released = 0;
    for (auto& [file, loaded] : mImages) {
        if (loaded.wantedBy == 0 || loaded.wantedBy == mBoard || kept.count(file) != 0)
            continue;
        if (!loaded.image->IsPictureReleased() && loaded.image->ReleasePicture())
            ++released;
    }
    return released;
}

size_t CImageCatalogue::GetHeldCount() const {
    size_t held = 0;
    for (const auto& [file, loaded] : mImages)
        if (!loaded.image->IsPictureReleased())
            ++held;
    return held;
}

// The default image, the board count and the traced names survive this.
void CImageCatalogue::Clear() {
    mImages.clear();
}
