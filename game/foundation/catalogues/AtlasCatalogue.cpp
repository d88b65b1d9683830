/*
 * Fills the table of atlas frame sequences from one of two sources and writes it back as a single
 * catalogue. ReadAtlasesInfo loads that catalogue; ScanAtlases walks a folder tree instead and
 * hands each matching description file to ReadAnimationDescriptor. Both readers key entries by
 * normalized name and check the frame grid before storing. WriteAtlasesInfo saves what the table
 * holds, so after a scan it has to run last.
 */
#include "game/foundation/catalogues/AtlasCatalogue.h"

#include <vector>

#include "framework/util/Debug.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CFolderWalk.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/foundation/xml/XmlTree.h"

const char kAtlasesInfoFile[] = "images/atlases_info.xml";

namespace {

// Frame grids come from files: a side below one counts as one, and a grid of more cells than
// allowed becomes a single cell (the whole frame rectangle), with a trace line.
int AtLeastOne(int value) {
    return value < 1 ? 1 : value;
}

// Expects both sides to be at least one already. It corrects the entry in place, so it has to run
// before the entry is copied into the table.
void CheckFrameGrid(CImageEntry& entry, const char* file) {
    if (IsFrameGridAllowed(entry.rows, entry.columns))
        return;
    DebugTrace("Game: %s: \"%s\" has a frame grid of %i rows and %i columns (at most %i cells); one cell "
               "is used, WARNING",
               file, entry.name.c_str(), entry.rows, entry.columns, kMaxFrameGridCells);
    entry.rows = 1;
    entry.columns = 1;
}

// The fallback stands in only for a missing attribute, not for a bad value: without "nr" the
// result is 1, while "0" comes back as 0 and is raised to 1 by AtLeastOne.
int IntOr(const CXmlNode* node, const char* key, int fallback) {
    const CXmlAttribute* a = node->FindAttribute(key);
    return a ? AtoI(a->value) : fallback;
}

float FloatOr(const CXmlNode* node, const char* key, float fallback) {
    const CXmlAttribute* a = node->FindAttribute(key);
    return a ? AtoF(a->value) : fallback;
}

} // namespace

bool ReadAtlasesInfo() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(kAtlasesInfoFile);
    if (!root)
        return false;
    // The table is not emptied first and the element names are not checked: each child of the root
    // becomes an entry.
    for (const auto& child : root->children) {
        const CXmlNode* n = child.get();
        CImageEntry entry;
        entry.name = GetStringAttribute(n, "n");
        entry.path = GetStringAttribute(n, "fn");
        entry.w = GetIntAttribute(n, "w");
        entry.h = GetIntAttribute(n, "h");
        entry.frameRect = GetRectAttribute(n, "r");
        entry.rows = AtLeastOne(IntOr(n, "nr", 1));
        entry.columns = AtLeastOne(IntOr(n, "nc", 1));
        entry.shiftX = GetIntAttribute(n, "cx");
        entry.shiftY = GetIntAttribute(n, "cy");
        entry.animation.frameDelay = FloatOr(n, "fd", 1.0f);
        CheckFrameGrid(entry, kAtlasesInfoFile);
        // A later entry of the same name replaces the earlier one, unlike in
        // ReadAnimationDescriptor.
        gAtlasFrameSequences[NormalizePath(entry.name)] = entry;
    }
    return true;
}

bool WriteAtlasesInfo() {
    CXmlNode root("root");
    for (const auto& [key, entry] : gAtlasFrameSequences) {
        (void)key;
        CXmlNode* inf = root.AddChild("inf");
        inf->AddAttribute("n", entry.name);
        inf->AddAttribute("fn", entry.path);
        inf->AddAttribute("w", FormatString("%i", entry.w));
        inf->AddAttribute("h", FormatString("%i", entry.h));
        inf->AddAttribute("r", FormatString("%i %i %i %i", entry.frameRect.x, entry.frameRect.y,
                                            entry.frameRect.width, entry.frameRect.height));
        // Values equal to the reader's defaults are left out to keep the file short. A grid of 1
        // row and 8 columns is written with "nc" alone, and reading gives the missing "nr" back as
        // 1. A default changed here must change in ReadAtlasesInfo too.
        if (entry.rows != 1)
            inf->AddAttribute("nr", FormatString("%i", entry.rows));
        if (entry.columns != 1)
            inf->AddAttribute("nc", FormatString("%i", entry.columns));
        // Written with six decimals, so a finer delay comes back slightly rounded.
        if (entry.animation.frameDelay != 1.0f)
            inf->AddAttribute("fd", FormatString("%f", static_cast<double>(entry.animation.frameDelay)));
        if (entry.shiftX != 0)
            inf->AddAttribute("cx", FormatString("%i", entry.shiftX));
        if (entry.shiftY != 0)
            inf->AddAttribute("cy", FormatString("%i", entry.shiftY));
    }
    return SaveXmlTree(kAtlasesInfoFile, &root);
}

void ScanAtlases(const std::string& folder) {
    CFolderWalk walk;
    walk.Walk(folder, [](const std::string& at, const CFolderEntry& entry) {
        // Both parts may stand anywhere in the file name. Files that do not match are passed over,
        // and the walk goes on into subfolders either way.
        if (!entry.isFolder && entry.name.find(".xml") != std::string::npos &&
            entry.name.find("atlas_") != std::string::npos)
            ReadAnimationDescriptor(at + "/" + ExtractFileName(entry.name, true) + ".xml");
        return CFolderWalk::Step::kGoOn;
    });
}

void ReadAnimationDescriptor(const std::string& path) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(path);
    // An unreadable file is left before its path is recorded, so gAtlasDescriptions gains only
    // files that loaded.
    if (!root)
        return;
    gAtlasDescriptions.push_back(path);
    const std::string folder = ExtractFolderPath(path, true);
    // The image is taken to lie beside its description under the same base name:
    // "images/ui/atlas_hud.xml" gives "images/ui/atlas_hud" before normalizing.
    const std::string imagePath = NormalizePath(folder + ExtractFileName(path, true));
    for (const auto& child : root->children) {
        const CXmlNode* n = child.get();
        if (n->name != "inf")
            continue;
        CImageEntry entry;
        entry.name = GetStringAttribute(n, "n");
        entry.path = imagePath;
        entry.frameRect = GetRectAttribute(n, "r");
        entry.shiftX = GetIntAttribute(n, "m_x_shift");
        entry.shiftY = GetIntAttribute(n, "m_y_shift");
        entry.columns = AtLeastOne(GetIntAttribute(n, "numb_cols"));
        entry.rows = AtLeastOne(GetIntAttribute(n, "numb_rows"));
        entry.animation.frameDelay = FloatOr(n, "frame_delay", 1.0f);
        entry.wholeImage = false;
        CheckFrameGrid(entry, path.c_str());
        // The first entry of a name wins, and emplace leaves it untouched. As the walk goes in
        // sorted order, the same files give the same winner on each scan.
        gAtlasFrameSequences.emplace(NormalizePath(entry.name), entry);
    }
}
