/*
 * Reads, writes and rebuilds the image groups and the flat preload lists. In the groups file each
 * child element is a group whose attribute values are image names; a list file keeps its names as
 * attributes of the root. The scans use CFolderWalk and gather names in sets, which drop
 * duplicates and give the files a sorted order.
 */
#include "game/foundation/catalogues/ImageGroupCatalogue.h"

#include <vector>

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CFolderWalk.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

const char kImagesGroupsFile[] = "images_groups.xml";

} // namespace

bool ReadImagesGroups() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(kImagesGroupsFile);
    if (!root)
        return false;
    // The element name is the group and only attribute values matter. A group already in the table
    // is replaced, while groups absent from the file stay.
    for (const auto& child : root->children) {
        std::set<std::string> names;
        for (const auto& attribute : child->attributes)
            names.insert(attribute->value);
        gImageGroups[child->name] = std::move(names);
    }
    return true;
}

bool WriteImagesGroups() {
    CXmlNode root("root");
    for (const auto& [group, names] : gImageGroups) {
        CXmlNode* node = root.AddChild(group);
        int index = 0;
        // The running number keeps attribute names distinct within one element: a group of two
        // images gets fn_0 and fn_1.
        for (const std::string& name : names)
            node->AddAttribute(FormatString("fn_%i", index++), name);
    }
    return SaveXmlTree(kImagesGroupsFile, &root);
}

// Starts from the group's present names, so several folders can feed one group. The group is
// created even when the folder holds no images.
void AddImageGroup(const std::string& folder, const std::string& group) {
    std::set<std::string> names = gImageGroups[group];
    ScanTownImages(folder, names);
    gImageGroups[group] = std::move(names);
}

bool ReadResourceList(const std::string& fileName, std::set<std::string>& names) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(fileName);
    if (!root)
        return false;
    // Names join those already in the set, so a caller wanting only the file's content passes an
    // empty set.
    for (const auto& attribute : root->attributes)
        names.insert(attribute->value);
    return true;
}

bool WriteResourceList(const std::string& fileName, const std::set<std::string>& names) {
    CXmlNode root("root");
    int index = 0;
    for (const std::string& name : names)
        root.AddAttribute(FormatString("rn_%i", index++), name);
    return SaveXmlTree(fileName, &root);
}

// A file mill.png met in images/buildings/mill becomes "images/buildings/mill/mill". A .jpg and a
// .png with the same stem in one folder give a single name.
void ScanTownImages(const std::string& folder, std::set<std::string>& names) {
    CFolderWalk walk;
    walk.Walk(folder, [&names](const std::string& at, const CFolderEntry& entry) {
        if (entry.isFolder) {
            // A set that holds what the level board's preload set holds leaves the town's
            // images out, and the rest of the folder that holds them. The contents are compared
            // when the folder is met: a set still empty, like the level's at start-up, stops
            // there too, while a set that has taken a name walks on.
            if (entry.name == "town" && names == gLevelPreloadSet)
                return CFolderWalk::Step::kLeaveFolder;
        } else if (NameContains(entry.name, ".jpg") || NameContains(entry.name, ".png")) {
            names.insert(at + "/" + ExtractFileName(entry.name, true));
        }
        return CFolderWalk::Step::kGoOn;
    });
}

void ScanAnimationFiles(const std::string& folder, std::set<std::string>& names) {
    CFolderWalk walk;
    walk.Walk(folder, [&names](const std::string& at, const CFolderEntry& entry) {
        // The stored name ends in .anm whichever file was met, and that ending is what
        // CImageCatalogue::ReleaseUnwanted checks to leave animation files out.
        if (!entry.isFolder && (NameContains(entry.name, ".bnm") || NameContains(entry.name, ".anm")))
            names.insert(at + "/" + ExtractFileName(entry.name, true) + ".anm");
        return CFolderWalk::Step::kGoOn;
    });
}
